# fish completion for tandrel

set -l commands add list show done edit delete export backup remind
set -l due_words today tomorrow monday tuesday wednesday thursday friday saturday sunday none

complete -c tandrel -f
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -l help -d 'Show the help'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -l version -d 'Show the version'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -l new-task -d 'Open the window with a new task'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -l todays-tasks -d "Open the window listing today's tasks"

complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -a add -d 'Add a task'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -a list -d 'List the tasks'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -a show -d 'Show every field of a task'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -a done -d 'Mark a task Completed'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -a edit -d 'Change a task'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -a delete -d 'Delete a task'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -a export -d 'Write the tasks into a CSV or JSON file'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -a backup -d 'Copy the whole database into a file'
complete -c tandrel -n "not __fish_seen_subcommand_from $commands" -a remind -d "Send today's reminder of the tasks due"

complete -c tandrel -n "__fish_seen_subcommand_from add list export" -l project -x -d 'The project'
complete -c tandrel -n "__fish_seen_subcommand_from add edit" -l due -x -a "$due_words" -d 'The due date'
complete -c tandrel -n "__fish_seen_subcommand_from add edit" -l priority -x -a 'critical high medium low' -d 'The priority'
complete -c tandrel -n "__fish_seen_subcommand_from add edit" -l tag -x -d 'A tag'

complete -c tandrel -n "__fish_seen_subcommand_from list" -l today -d "Today's tasks"
complete -c tandrel -n "__fish_seen_subcommand_from list" -l due -d 'Unfinished tasks with a due date'
complete -c tandrel -n "__fish_seen_subcommand_from list" -l done -d 'Finished tasks'
complete -c tandrel -n "__fish_seen_subcommand_from list" -l all -d 'Every task'
complete -c tandrel -n "__fish_seen_subcommand_from list" -l search -x -d 'Only tasks holding the text'
complete -c tandrel -n "__fish_seen_subcommand_from list export" -l json -d 'JSON'

complete -c tandrel -n "__fish_seen_subcommand_from edit" -l title -x -d 'The new title'
complete -c tandrel -n "__fish_seen_subcommand_from edit" -l details -x -d 'The details'
complete -c tandrel -n "__fish_seen_subcommand_from edit" -l link -x -d 'The web link'
complete -c tandrel -n "__fish_seen_subcommand_from edit" -l status -x -a 'active completed' -d 'The status'
complete -c tandrel -n "__fish_seen_subcommand_from edit" -l pin -d 'Pin the task'
complete -c tandrel -n "__fish_seen_subcommand_from edit" -l unpin -d 'Unpin the task'

complete -c tandrel -n "__fish_seen_subcommand_from delete" -l yes -d 'Delete without asking'
complete -c tandrel -n "__fish_seen_subcommand_from export" -l csv -d 'CSV file'
complete -c tandrel -n "__fish_seen_subcommand_from export backup" -F
