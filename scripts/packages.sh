# The Debian packages Quillmore builds and runs with, those its tests add, those
# the fuzz targets need (clang with libFuzzer, and the symbolizer for readable
# reports), and those only the benchmarks need (install them by hand for a bench
# build).
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
  ffmpeg fonts-dejavu-core libcdio-paranoia-dev librsvg2-bin
  libavformat-dev libavcodec-dev libavutil-dev libexiv2-dev zlib1g-dev)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang-format-14 dvdauthor sndfile-programs xvfb xdotool desktop-file-utils lintian dpkg-dev file
  appstream man-db bash-completion python3 dunst dbus-daemon parallel openssh-server openssh-client
  libimage-exiftool-perl
  slurmctld slurmd slurm-client munge)
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14)
BENCH_PACKAGES=(libsndfile1-dev)
