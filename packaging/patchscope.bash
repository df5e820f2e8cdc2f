# Bash completion for patchscope and patchscope-gui: commands, options, option values, and for
# paths the folders and the *.pch2 and *.prf2 files.

_patchscope_paths() {
  # Folders, patch and performance files (any letter case), and "-" for standard input.
  local IFS=$'\n'
  COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.@([pP][cC][hH]2|[pP][rR][fF]2)' -- "$cur"))
  compopt -o filenames 2>/dev/null
}

# Values of which some hold blanks ("No Cat"): each offered whole, with its blanks escaped.
_patchscope_values() {
  local value typed=${cur//\\ / }
  typed=${typed#[\"\']}
  COMPREPLY=()
  for value in "$@"; do
    [[ $value == "$typed"* ]] && COMPREPLY+=("${value// /\\ }")
  done
}

_patchscope() {
  local cur prev words cword
  _init_completion || return

  case $prev in
    --info-dir | --templates-dir)
      _filedir -d
      return
      ;;
    --format)
      local formats='text json'
      [[ " ${words[*]} " == *" sheet "* ]] && formats='html svg'
      COMPREPLY=($(compgen -W "$formats" -- "$cur"))
      return
      ;;
    --mono-poly)
      COMPREPLY=($(compgen -W 'poly mono legato' -- "$cur"))
      return
      ;;
    --cable-color)
      COMPREPLY=($(compgen -W 'red blue yellow orange green purple white' -- "$cur"))
      return
      ;;
    --category)
      _patchscope_values 'No Cat' Acoustic Sequence Bass Classic Drum Fantasy FX Lead Organ Pad Piano Synth \
        'Audio In' 'User 1' 'User 2'
      return
      ;;
    --module | --param | --text | --variation | --module-count | --min-modules | --max-modules | --voices | --name | \
      --notes | --version | --knob | --controller | --label | --tempo)
      return
      ;;
    -o | --output)
      _filedir
      return
      ;;
    -j | --jobs)
      # One job per core the program may use, as without the option.
      COMPREPLY=($(compgen -W "$(nproc 2>/dev/null || echo 1)" -- "$cur"))
      return
      ;;
  esac

  # The command: the first word that is neither an option nor the value of --info-dir.
  local command="" i
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      --info-dir) ((i++)) ;;
      -*) ;;
      *)
        command=${words[i]}
        break
        ;;
    esac
  done

  local options
  case $command in
    "") options='--info-dir --help --version' ;;
    dump) options='--binary --knowledge --slots --ignore-crc --format -j --jobs --info-dir --help' ;;
    stats) options='--format -j --jobs --info-dir --help' ;;
    sheet) options='-o --output --format --ignore-crc -j --jobs --info-dir --help' ;;
    find)
      options='--module --param --text --variation --knob --controller --morphed --label --arpeggiator --tempo
        --module-count --min-modules --max-modules --category --voices --mono-poly --cable-color --name --notes --version
        --performance --patch --damaged --stopped -0 --null --format -j --jobs --info-dir --help'
      ;;
    diff) options='--all --format --info-dir --help' ;;
    duplicates) options='--content --format -j --jobs --info-dir --help' ;;
    html) options='-o --output --templates-dir --info-dir --help' ;;
    export-knowledge) options='--info-dir --help' ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case $command in
    "") COMPREPLY=($(compgen -W 'dump stats sheet find diff duplicates html export-knowledge' -- "$cur")) ;;
    dump | stats | sheet | find | diff | duplicates) _patchscope_paths ;;
  esac
}
complete -F _patchscope patchscope

_patchscope_gui() {
  local cur prev words cword
  _init_completion || return
  case $prev in
    --dump)
      _patchscope_paths
      return
      ;;
    --screenshot)
      _filedir png
      return
      ;;
    --settings)
      _filedir INI
      return
      ;;
    --library)
      _filedir -d
      return
      ;;
    --view)
      COMPREPLY=($(compgen -W 'report drawing library' -- "$cur"))
      return
      ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W '--dump --ignore-crc --screenshot --settings --library --view --help --version' -- "$cur"))
    return
  fi
  _patchscope_paths
}
complete -F _patchscope_gui patchscope-gui
