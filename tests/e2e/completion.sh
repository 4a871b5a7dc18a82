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
check "show's options" equals "$(complete_words show --)" "--changed --json"
check "show's options with nothing typed" equals "$(complete_words show "")" "--changed --json"
check "names's option" equals "$(complete_words names "")" "--commands"
check "nothing for check" equals "$(complete_words check "")" ""
check "an option's value joined by = is not taken for a command" \
  equals "$(complete_words --charset = cp437 s)" "set show"
names=$("$CONFIGRW" names | sort | tr '\n' ' ' | sed 's/ $//')
check "get offers every setting's name, as the program lists them" equals "$(complete_words get "")" "$names"
check "get after -f FILE still offers the names" equals "$(complete_words -f x.cfg get "")" "$names"
check "get after --file=FILE still offers the names" equals "$(complete_words --file = x.cfg get "")" "$names"
check "set offers the names followed by =" equals "$(complete_words set dial-)" "dial-attempts= dial-prefix= dial-suffix="
check "set's next name after a NAME=VALUE" equals "$(complete_words set allow-ld = yes "ld-")" "ld-end= ld-start="
check "set's --force" equals "$(complete_words set --f)" "--force"
check "nothing is offered for a value" equals "$(complete_words set allow-ld =)" ""
touch node2.cfg
check "-f offers files" equals "$(complete_words -f node)" "node2.cfg"
check "--file offers files" equals "$(complete_words --file node)" "node2.cfg"
check "import offers files" equals "$(complete_words import node)" "node2.cfg"
check "import's --force" equals "$(complete_words import node2.cfg --f)" "--force"
check "diff offers files" equals "$(complete_words -f x.cfg diff node)" "node2.cfg"
finish
