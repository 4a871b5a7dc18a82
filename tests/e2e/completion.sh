#!/usr/bin/env bash
# Bash completion, run by bash itself: the script is sourced and its
# function called as bash would call it, with COMP_WORDS and COMP_CWORD set.
source "$(dirname "$0")/lib.sh"
# shellcheck source=../../completion/configrw
source "$(dirname "$0")/../../completion/configrw"
cd "$BOARD"

# complete WORD...: the completions of the last word of "configrw WORD...".
complete_words() {
  COMP_WORDS=("$CONFIGRW" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _configrw
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

sorted() { printf '%s\n' "$@" | sort | tr '\n' ' ' | sed 's/ $//'; }

check "configrw is completed by _configrw" equals "$(complete -p configrw)" "complete -F _configrw configrw"
check "the commands and options" equals "$(complete_words "")" \
  "--charset= --esc-delay= --file --help --no-backup --no-mouse --version -f check diff get import names restore set show"
# What the program lists is what is offered: every word that may begin the
# command line, and after each command the options it takes.
listing=$("$CONFIGRW" names --commands)
# shellcheck disable=SC2046
check "the start offers every word names --commands lists" equals "$(complete_words "")" \
  "$(sorted $(awk '{ print $1 }' <<<"$listing"))"
while read -r name options; do
  [[ $name == -* ]] && continue
  # shellcheck disable=SC2086
  check "$name offers the options names --commands lists for it" equals "$(complete_words "$name" -)" \
    "$(sorted $options)"
done <<<"$listing"
check "a command from its start" equals "$(complete_words s)" "set show"
check "show's options" equals "$(complete_words show --)" "--changed --file --json"
check "show's options with nothing typed" equals "$(complete_words show "")" "--changed --file --json -f"
check "names's option, and no file: names reads none" equals "$(complete_words names "")" "--commands"
check "check takes the file only" equals "$(complete_words check "")" "--file -f"
# The file is given once: after it, -f and --file are not offered again.
check "no second file at the start" equals "$(complete_words -f x.cfg "")" \
  "--charset= --esc-delay= --help --no-backup --no-mouse --version check diff get import names restore set show"
check "no second file after a command" equals "$(complete_words -f x.cfg show "")" "--changed --json"
check "no second file after --file=" equals "$(complete_words --file = x.cfg check -)" ""
check "no second file given after the command" equals "$(complete_words set allow-ld = yes --file x.cfg -)" "--force --no-backup"
check "no second file after restore -f" equals "$(complete_words restore -f x.cfg -)" "--no-backup"
check "an option's value joined by = is not taken for a command" \
  equals "$(complete_words --charset = cp437 s)" "set show"
names=$("$CONFIGRW" names | sort | tr '\n' ' ' | sed 's/ $//')
check "get offers every setting's name, as the program lists them" equals "$(complete_words get "")" "$names"
check "get after -f FILE still offers the names" equals "$(complete_words -f x.cfg get "")" "$names"
check "get after --file=FILE still offers the names" equals "$(complete_words --file = x.cfg get "")" "$names"
check "set offers the names followed by =" equals "$(complete_words set dial-)" "dial-attempts= dial-prefix= dial-suffix="
check "set's next name after a NAME=VALUE" equals "$(complete_words set allow-ld = yes "ld-")" "ld-end= ld-start="
check "set's options" equals "$(complete_words set --f)" "--file --force"
check "get's options" equals "$(complete_words get -)" "--file -f"
check "nothing is offered for a value" equals "$(complete_words set allow-ld =)" ""
touch node2.cfg "my file.cfg" "my other.cfg"
mkdir "sub dir"
check "-f offers files" equals "$(complete_words -f node)" "node2.cfg"
check "--file offers files" equals "$(complete_words --file node)" "node2.cfg"
check "import offers files" equals "$(complete_words import node)" "node2.cfg"
check "import's options" equals "$(complete_words import node2.cfg --f)" "--file --force"
check "diff offers files" equals "$(complete_words -f x.cfg diff node)" "node2.cfg"
check "--file= offers files" equals "$(complete_words --file = node)" "node2.cfg"
check "--file= offers every file before one is typed" equals "$(complete_words --file =)" \
  "my file.cfg my other.cfg node2.cfg sub dir"
check "set ... -f offers files" equals "$(complete_words set allow-ld = yes -f my)" "my file.cfg my other.cfg"

# What bash puts on the command line: file names quoted, a folder's name
# ended with /, typed in a real interactive shell.
start_shell
shell_line "PATH=$(printf %q "$(dirname "$CONFIGRW")"):\$PATH; source $(printf %q "$E2E_DIR/../../completion/configrw")"
wait_prompt
# complete_line TEXT SHOWN: types TEXT, Tab and a mark (the screen shows no
# blanks at the end of a line); the line shows SHOWN and the mark.
complete_line() {
  keys C-u
  tm send-keys -t e2e -l "$1"
  keys Tab
  tm send-keys -t e2e -l "@"
  check "'$1' and Tab give '$2'" wait_for "e2e\$ $2@"
}
complete_line "configrw -f my" 'configrw -f my\ '
complete_line "configrw -f my\\ f" 'configrw -f my\ file.cfg '
complete_line "configrw --file sub" 'configrw --file sub\ dir/'
complete_line "configrw get ld-start --file=my\\ o" 'configrw get ld-start --file=my\ other.cfg '
complete_line "configrw --file=no" 'configrw --file=node2.cfg '
complete_line "configrw show --ch" 'configrw show --changed '
complete_line "configrw --ch" 'configrw --charset='
complete_line "configrw import my\\ o" 'configrw import my\ other.cfg '
complete_line "configrw -f node2.cfg diff my\\ f" 'configrw -f node2.cfg diff my\ file.cfg '
complete_line "configrw restore -f my\\ o" 'configrw restore -f my\ other.cfg '
finish
