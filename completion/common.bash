# Helpers shared by the completions of docplay and docenta.
_docenta_complete_files() {
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
_docenta_complete_dirs() {
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -d -- "$cur")
}
# The courses of folder $1: its configurations (*.cnf in any case) without the extension.
_docenta_complete_courses() {
  local folder=${1:-.} file names=()
  folder=${folder/#\~/$HOME}
  for file in "$folder"/*.[cC][nN][fF]; do
    [[ -f $file ]] || continue
    file=${file##*/}
    names+=("${file%.*}")
  done
  mapfile -t COMPREPLY < <(compgen -W "${names[*]}" -- "$cur")
}
