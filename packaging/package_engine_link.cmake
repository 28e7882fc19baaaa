# Run by CPack on the package's staged files: inside the package the engine
# link points at the system's ffmpeg relatively, as Debian wants for links
# within one top-level folder. Installs by "cmake --install" keep the absolute
# link, which holds wherever the files are staged.
file(GLOB_RECURSE links LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/mervane")
foreach(link ${links})
  file(READ_SYMLINK "${link}" target)
  string(REGEX REPLACE "^${CPACK_TEMPORARY_INSTALL_DIRECTORY}" "" installed "${link}")
  get_filename_component(folder "${installed}" DIRECTORY)
  file(RELATIVE_PATH relative "${folder}" "${target}")
  file(REMOVE "${link}")
  file(CREATE_LINK "${relative}" "${link}" SYMBOLIC)
endforeach()
