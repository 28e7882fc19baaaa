#!/usr/bin/env bash
# The README's Slurm array job on a real Slurm of one node: munge, slurmctld
# and slurmd run on this machine as this test's own processes, with a
# configuration, ports and state of their own. The array script is taken from
# the README as it stands (its array made smaller and its folders moved into
# the test's), submitted with sbatch, and must convert every source once, write
# each task's JSON lines into its own log, show the task that meets a damaged
# file FAILED and the others COMPLETED, and once the file is gone a rerun of
# the whole array COMPLETED, the finished work skipped.
#
# Usage: slurm_test.sh QUILLMORE_CLI README
# Exits 77 (skipped) without root, or where Slurm and munge cannot be installed.
set -euo pipefail
cli=$(realpath "$1")
readme=$(realpath "$2")
packages=(slurmctld slurmd slurm-client munge)
skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    [ -z "${work:-}" ] || tail -n 20 "$work"/log/*.log >&2 || true
    exit 1
}

[ "$(id -u)" -eq 0 ] || skip "starting munged, slurmctld and slurmd as this test's own needs root"
if ! command -v slurmctld >/dev/null || ! command -v slurmd >/dev/null ||
    ! command -v sbatch >/dev/null || ! command -v munged >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${packages[@]}" \
        >/dev/null 2>&1 || skip "cannot install ${packages[*]} here (scripts/packages.sh lists them)"
fi

work=$(mktemp -d /tmp/quillmore-slurm.XXXXXX)
daemons=()
cleanup() {
    for pid in "${daemons[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${daemons[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/log" "$work/munge" "$work/state" "$work/spool" "$work/bin"
chmod 700 "$work/munge"
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# The companion where the jobs find it, with the engine link and Theora tool beside it.
cp "$cli" "$work/bin/"
cp -P "$(dirname "$cli")/mervane" "$(dirname "$cli")/tolvane" "$work/bin/"

# munge: a key and a socket of this test's own.
dd if=/dev/urandom of="$work/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$work/munge/munge.key"
munged --foreground --force --key-file="$work/munge/munge.key" \
    --socket="$work/munge/munge.socket" --pid-file="$work/munge/munged.pid" \
    --seed-file="$work/munge/munged.seed" --log-file="$work/log/munged.log" 2>/dev/null &
daemons+=($!)
for _ in $(seq 1 50); do
    [ -S "$work/munge/munge.socket" ] && break
    sleep 0.1
done
[ -S "$work/munge/munge.socket" ] || fail "munged did not start"

# One node: this machine, all of its processors, no accounting database (the
# states come from slurmctld, which keeps finished jobs for MinJobAge).
node=$(hostname -s)
cpus=$(nproc)
export SLURM_CONF="$work/slurm.conf"
cat >"$SLURM_CONF" <<CONFIG
ClusterName=quillmore
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$work/munge/munge.socket
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool/%n
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd.log
ProctrackType=proctrack/pgid
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/builtin
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MinJobAge=600
NodeName=$node NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONFIG
slurmctld -D -i >>"$work/log/slurmctld.out" 2>&1 &
daemons+=($!)
slurmd -D -N "$node" >>"$work/log/slurmd.out" 2>&1 &
daemons+=($!)
for _ in $(seq 1 100); do
    state=$(sinfo -h -n "$node" -o %t 2>/dev/null || true)
    [ "$state" = idle ] && break
    sleep 0.2
done
[ "$state" = idle ] || fail "the node did not come up idle (it is \"$state\")"

# The README's script: between its "#!/bin/bash" and the end of its block.
script=$(awk '/^    #!\/bin\/bash$/ { inside = 1 } inside && !/^    / { exit } inside { print substr($0, 5) }' \
    "$readme")
grep -q 'SBATCH --array' <<<"$script" || fail "the README holds no array script"
grep -q -- '--if-exists skip' <<<"$script" || fail "the README's array script does not skip finished work"
grep -q 'mkdir -p logs' "$readme" || fail "the README does not say to make logs/ before sbatch"
# Four tasks of one processor each; the shared folders are the test's.
script=$(sed -e 's|--array=1-[0-9]*|--array=1-4|' -e "s|--cpus-per-task=[0-9]*|--cpus-per-task=1|" \
    -e "s|/shared/videos|$work/videos|g" -e "s|/shared/frames|$work/frames|g" \
    -e "s|exec quillmore-cli|exec $work/bin/quillmore-cli|" <<<"$script")
printf '%s\n' "$script" >"$work/frames.sh"

# 12 clips of 3 frames each, and a damaged one for one of the tasks to meet.
mkdir -p "$work/videos/clips"
outputs=()
for i in $(seq 1 12); do
    outputs+=(-vf "hue=h=$((i * 25))" -c:v mpeg4 -y "$work/videos/clips/clip$i.mp4")
done
ffmpeg -v error -f lavfi -i testsrc=size=96x72:rate=10:duration=0.3 "${outputs[@]}"
# Cut short before its index: it cannot be loaded (files that are no media at
# all a folder's search leaves out).
head -c 2000 "$work/videos/clips/clip1.mp4" >"$work/videos/clips/damaged.mp4"

# Each task reads the settings of its own empty home, as a fresh account would.
export HOME="$work/home" XDG_CONFIG_HOME="" XDG_CACHE_HOME=""
mkdir -p "$HOME"

# Submits the array from the folder the README submits it from, and waits for
# its end: "TASK STATE" lines, sorted.
run_array() {
    local id states
    (cd "$work" && mkdir -p logs && sbatch --parsable frames.sh) >"$work/submitted" ||
        fail "sbatch refused the README's script"
    id=$(cut -d';' -f1 "$work/submitted")
    for _ in $(seq 1 300); do
        states=$(squeue -h -t all -j "$id" -o '%K %T' | sort -n)
        if [ "$(grep -cE ' (COMPLETED|FAILED|CANCELLED|TIMEOUT|NODE_FAIL)$' <<<"$states")" = 4 ]; then
            echo "$id"
            printf '%s\n' "$states" >"$work/states-$id"
            return
        fi
        sleep 0.2
    done
    fail "the array $id did not end: $states"
}

first=$(run_array)
rm "$work/videos/clips/damaged.mp4"
second=$(run_array)

python3 - "$work" "$first" "$second" <<'CHECK'
import json, os, sys
work, first, second = sys.argv[1:]

def states(job):
    return dict(line.split() for line in open(f"{work}/states-{job}"))

def events(job, task):
    path = f"{work}/logs/frames_{job}_{task}.jsonl"
    lines = [json.loads(line) for line in open(path)]  # every line is JSON
    assert lines and lines[-1]["event"] == "summary", path
    return lines

# The first run: the task that met the damaged file failed, the others completed.
first_states = states(first)
failing = [task for task in "1234" if any(e["event"] == "not_loaded"
                                          for e in events(first, task))]
assert len(failing) == 1, failing
for task in "1234":
    expected = "FAILED" if task in failing else "COMPLETED"
    assert first_states[task] == expected, (task, first_states)

# Every source converted once, by one task: its 3 pictures under its own name.
converted = [e["source"] for task in "1234" for e in events(first, task)
             if e["event"] == "ended" and e["state"] == "succeeded"]
assert sorted(converted) == sorted(f"{work}/videos/clips/clip{i}.mp4" for i in range(1, 13)), \
    converted
pictures = sorted(os.listdir(f"{work}/frames"))
assert pictures == sorted(f"clip{i}_{n}.png" for i in range(1, 13) for n in range(1, 4)), pictures

# The rerun of finished work: every task completed, every source skipped as
# done, nothing converted again.
assert set(states(second).values()) == {"COMPLETED"}, states(second)
for task in "1234":
    ended = [e for e in events(second, task) if e["event"] == "ended"]
    assert all(e["reason_code"] == "exists" for e in ended), ended
    assert events(second, task)[-1]["exit_code"] == 0
assert sorted(os.listdir(f"{work}/frames")) == pictures
print(f"array {first}: tasks {first_states}, {len(pictures)} pictures; rerun {second}: all COMPLETED")
CHECK
