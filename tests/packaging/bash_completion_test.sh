#!/usr/bin/env bash
# Completes quillmore-cli command lines as bash does at a Tab: the script the
# build wrote offers the commands, the options of convert, format names and
# ids after --format and setting names after --set, as the companion itself
# knows them.
set -euo pipefail
script=$1
cli=$2
source /usr/share/bash-completion/bash_completion
source "$script"
# Only a completion bash itself started may change its options.
compopt() { :; }

# The words bash would offer for the line, the cursor at its end.
complete_line() {
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    read -ra COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _quillmore_cli quillmore-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | sort
}
expect() {
    local got
    got=$(complete_line "$1" | tr '\n' ' ')
    [ "$got" = "$2" ] || { echo "\"$1\" completes to \"$got\", not \"$2\""; exit 1; }
}

expect "quillmore-cli con" "convert "
expect "quillmore-cli convert --dr" "--dry-run "
expect "quillmore-cli convert --format 79" "790 792 795 "
expect "quillmore-cli convert --format cont" "contact-sheet "
expect "quillmore-cli convert --set DestOut" "DestOutputFolderOpt= "
expect "quillmore-cli convert --set H264VideoBit" "H264VideoBitRate= "
# After "=", the names of a setting's choices; bash puts them after the "=".
expect "quillmore-cli convert --set TargetExistsOpt=ov" "overwrite "
expect "quillmore-cli plan --set PictureNames=" "numbers times "
expect "quillmore-cli convert --set H264VideoBitRate=" ""
# A path after "--" is never taken for an option.
expect "quillmore-cli convert -- --j" ""

# Nothing the companion knows is missing: every format id and name it lists and
# every option its help names.
all_formats=$(complete_line "quillmore-cli convert --format " | tr '\n' ' ')
[ "$all_formats" = "$("$cli" formats | cut -f1,5 | tr '\t' '\n' | sort | tr '\n' ' ')" ] ||
    { echo "--format does not offer exactly the ids and names of \"formats\""; exit 1; }
# Each command's options, as its entry in the help names them below it; plan
# takes those of convert.
command=""
while IFS= read -r line; do
    if [[ $line =~ ^([a-z]+)\  ]]; then
        command=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\ \ (--[a-z-]+) && -n $command ]]; then
        option=${BASH_REMATCH[1]}
        for asking in "$command" $([ "$command" = convert ] && echo plan); do
            offered=$(complete_line "quillmore-cli $asking -" | tr '\n' ' ')
            [[ " $offered " == *" $option "* ]] || { echo "$asking does not offer $option"; exit 1; }
        done
    elif [[ -z $line ]]; then
        command=""
    fi
done < <("$cli" --help)
