# bash completion for tandrel

_tandrel()
{
    local cur prev words cword
    _init_completion || return

    local commands="add list show done edit delete export backup remind"
    if [[ $cword -eq 1 ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version --new-task --todays-tasks" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    case $prev in
        --due)
            COMPREPLY=($(compgen -W "today tomorrow monday tuesday wednesday thursday friday saturday sunday none" -- "$cur"))
            return
            ;;
        --priority)
            COMPREPLY=($(compgen -W "critical high medium low" -- "$cur"))
            return
            ;;
        --status)
            COMPREPLY=($(compgen -W "active completed" -- "$cur"))
            return
            ;;
        --project | --tag | --title | --search | --details | --link)
            return
            ;;
    esac

    local options
    case ${words[1]} in
        add) options="--project --due --priority --tag --help" ;;
        list) options="--today --due --done --all --project --search --json --help" ;;
        show | done) options="--help" ;;
        edit) options="--title --due --priority --tag --details --link --status --pin --unpin --help" ;;
        delete) options="--yes --help" ;;
        export) options="--csv --json --project --help" ;;
        backup | remind) options="--help" ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ ${words[1]} == export || ${words[1]} == backup ]]; then
        _filedir
    fi
} &&
    complete -F _tandrel tandrel
