# bash completion for hitbook: commands, their options and values, and
# leagues (the .nam files, named without their extension).
_hitbook_leagues() {
  local f
  compopt -o filenames 2>/dev/null
  COMPREPLY+=($(compgen -d -- "$cur"))
  for f in $(compgen -f -X '!*.[nN][aA][mM]' -- "$cur"); do
    COMPREPLY+=("${f%.*}")
  done
}

_hitbook() {
  local cur prev words cword
  _init_completion 2>/dev/null || {
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
  }
  local commands="export print import game log undo check standings season seasons career records rules"
  local command="" i
  for ((i = 1; i < cword; i++)); do
    case " $commands " in *" ${words[i]} "*) command=${words[i]}; break ;; esac
  done
  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$commands" -- "$cur"))
      _hitbook_leagues
    fi
    return
  fi
  local stats="name team avg slg obp ab r h tb 2b 3b hr rbi bb so sb e"
  case $prev in
    --format)
      case $command in
        export) COMPREPLY=($(compgen -W "csv json html site" -- "$cur")) ;;
        log) COMPREPLY=($(compgen -W "text csv json jsonl" -- "$cur")) ;;
        *) COMPREPLY=($(compgen -W "text csv json" -- "$cur")) ;;
      esac
      return ;;
    --sort) COMPREPLY=($(compgen -W "$stats g pa hbp sf sh ops" -- "$cur")); return ;;
    --order) COMPREPLY=($(compgen -W "asc desc" -- "$cur")); return ;;
    --paper) COMPREPLY=($(compgen -W "letter a4" -- "$cur")); return ;;
    --report) COMPREPLY=($(compgen -W "players by-team team: summary coaches" -- "$cur")); return ;;
    --output|--pdf) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --season|--name|--player|--record|--date|--team|--opponent|--score|--min-ab|--min-pa) return ;;
  esac
  if [[ $cur == -* ]]; then
    local options="--help"
    case $command in
      export) options+=" --format --output --min-ab --bom --sort --order --season" ;;
      print) options+=" --report --output --pdf --paper --sort --order --season" ;;
      import) options+=" --dry-run --allow-duplicates" ;;
      game) options+=" --date --dry-run --team --opponent --score --again --force" ;;
      log) options+=" --player --record --format --season" ;;
      check) options+=" --repair --season" ;;
      standings) options+=" --format --season" ;;
      season) options+=" --name" ;;
      seasons|records) options+=" --format" ;;
      career) options+=" --player --format --sort --order --min-pa" ;;
      rules) options+=" --init" ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  if [[ $command == season && ${words[cword-1]} == season ]]; then
    COMPREPLY=($(compgen -W "new" -- "$cur"))
    return
  fi
  case $command in
    import|game) compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- "$cur")); _hitbook_leagues ;;
    *) _hitbook_leagues ;;
  esac
}
complete -F _hitbook hitbook
