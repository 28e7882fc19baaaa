#!/usr/bin/env bash
# One batch on many machines, as a person runs it with GNU parallel: 40 short
# clips converted to PNG pictures as 4 shards, two of them on this machine and
# two over real ssh as another user, into one shared folder; the pictures must
# be exactly those of one plain run (same names, same bytes), every source
# converted once. The "other machine" is a second user on 127.0.0.1 reached
# through an sshd this test starts on a free port with keys it makes.
#
# Usage: cluster_test.sh QUILLMORE_CLI
# Exits 77 (skipped) where no second user can be made: that needs root.
set -euo pipefail
cli=$(realpath "$1")
worker_user=quillmore-cluster
skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || skip "adding a second user and starting sshd need root"
for tool in parallel /usr/sbin/sshd ssh ssh-keygen ffmpeg; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/packages.sh installs it)"
done
if ! id "$worker_user" >/dev/null 2>&1; then
    # A password of "*" is none, not a locked account: key logins stay open.
    useradd --system --create-home --home-dir /var/lib/$worker_user --shell /bin/bash \
        --password '*' "$worker_user" 2>/dev/null || true
    id "$worker_user" >/dev/null 2>&1 || skip "cannot add the user $worker_user here"
fi

work=$(mktemp -d /tmp/quillmore-cluster.XXXXXX)
sshd_pid=""
cleanup() {
    [ -z "$sshd_pid" ] || kill "$sshd_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"

# The programs where the other user can reach them: the build's folder may not
# be open to others. The engine link and the Theora tool stay beside the companion.
mkdir "$work/bin"
cp "$cli" "$work/bin/"
cp -P "$(dirname "$cli")/mervane" "$(dirname "$cli")/tolvane" "$work/bin/"
cli="$work/bin/quillmore-cli"

# 40 clips of 5 frames, each its own colours, in two folders: one engine run.
mkdir -p "$work/clips/day1" "$work/clips/day2"
outputs=()
for i in $(seq 1 40); do
    folder=day$((i % 2 + 1))
    outputs+=(-vf "hue=h=$((i * 9))" -c:v mpeg4 -y "$work/clips/$folder/clip$i.mp4")
done
ffmpeg -v error -f lavfi -i testsrc=size=96x72:rate=10:duration=0.5 "${outputs[@]}"
chmod -R a+rX "$work/clips"

# What every worker runs: the same arguments from the same folder, its own
# empty home (so no stored settings differ), one shard, JSON lines kept.
cat >"$work/worker.sh" <<SCRIPT
#!/usr/bin/env bash
set -eu
cd "$work"
id -un >"$work/results/who-\$1"
export HOME=\$(mktemp -d) XDG_CONFIG_HOME= XDG_CACHE_HOME=
status=0
"$cli" convert --json --shard "\$1/4" --format 755 --set DestOutputFolderOpt=399 \\
    --set DestSpecifiedFolder="$work/shared" clips >"$work/results/shard-\$1.json" || status=\$?
rm -rf "\$HOME"
exit \$status
SCRIPT
chmod 755 "$work/worker.sh"
mkdir -m 777 "$work/shared" "$work/results"

# The other machine's door.
mkdir -m 700 "$work/ssh"
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/client_key"
cp "$work/ssh/client_key.pub" "$work/ssh/authorized_keys"
chmod 755 "$work/ssh"
chmod 644 "$work/ssh/authorized_keys"
mkdir -p /run/sshd
for attempt in 1 2 3 4 5; do
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    cat >"$work/ssh/sshd_config" <<CONFIG
ListenAddress 127.0.0.1
Port $port
HostKey $work/ssh/host_key
AuthorizedKeysFile $work/ssh/authorized_keys
StrictModes no
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
AllowUsers $worker_user
PidFile none
CONFIG
    /usr/sbin/sshd -D -e -f "$work/ssh/sshd_config" 2>"$work/ssh/sshd.log" &
    sshd_pid=$!
    ssh_command="ssh -p $port -i $work/ssh/client_key -o BatchMode=yes -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR $worker_user@127.0.0.1"
    for _ in $(seq 1 50); do
        $ssh_command true 2>/dev/null && break 2
        kill -0 "$sshd_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$sshd_pid" 2>/dev/null || true
    wait "$sshd_pid" 2>/dev/null || true
    sshd_pid=""
done
[ -n "$sshd_pid" ] || fail "sshd did not take logins: $(cat "$work/ssh/sshd.log")"

# The 4 shards: 1 and 2 here, 3 and 4 over ssh, all at once.
parallel --hostgroups -S "@here/2/:" -S "@there/2/$ssh_command" \
    "$work/worker.sh" ::: 1@here 2@here 3@there 4@there ||
    fail "a shard failed: $(cat "$work"/results/shard-*.json)"
for k in 1 2; do
    [ "$(cat "$work/results/who-$k")" = root ] || fail "shard $k ran as $(cat "$work/results/who-$k")"
done
for k in 3 4; do
    [ "$(cat "$work/results/who-$k")" = "$worker_user" ] || fail "shard $k did not run over ssh"
done

# The same batch as one plain run on one machine.
mkdir "$work/single"
(cd "$work" && HOME=$(mktemp -d -p "$work") XDG_CONFIG_HOME= XDG_CACHE_HOME= "$cli" convert --json \
    --format 755 --set DestOutputFolderOpt=399 --set DestSpecifiedFolder="$work/single" \
    clips >"$work/single.json") || fail "the plain run failed: $(cat "$work/single.json")"

python3 - "$work" <<'CHECK'
import json, os, sys
work = sys.argv[1]

def ended(path):
    events = [json.loads(line) for line in open(path)]
    assert events[-1]["event"] == "summary" and events[-1]["exit_code"] == 0, events[-1]
    return [e["source"] for e in events if e["event"] == "ended" and e["state"] == "succeeded"]

def files(folder):
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = open(path, "rb").read()
    return found

sharded = [source for k in range(1, 5) for source in ended(f"{work}/results/shard-{k}.json")]
single = ended(f"{work}/single.json")
assert len(single) == 40, len(single)
assert sorted(sharded) == sorted(single), "a source was converted twice or never"
shared, alone = files(f"{work}/shared"), files(f"{work}/single")
assert len(alone) == 200, len(alone)
assert sorted(shared) == sorted(alone), sorted(set(shared) ^ set(alone))
assert all(shared[name] == alone[name] for name in alone), "pictures differ"
print("4 shards, 2 over ssh:", [len(ended(f"{work}/results/shard-{k}.json")) for k in range(1, 5)],
      "sources;", len(shared), "pictures as one run's")
CHECK
