# Installs the build into a fresh prefix as `cmake --install` does for a
# person, then checks that the desktop finds what it needs there and that the
# desktop's own validators accept it.
# Run with -DBUILD_DIR=<build folder> -DPREFIX=<empty folder to install into>.

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program "${PREFIX}/bin/tandrel")
set(window_program "${PREFIX}/bin/tandrel-window")
set(manual "${PREFIX}/share/man/man1/tandrel.1")
set(bash_completion "${PREFIX}/share/bash-completion/completions/tandrel")
set(zsh_completion "${PREFIX}/share/zsh/vendor-completions/_tandrel")
set(fish_completion "${PREFIX}/share/fish/vendor_completions.d/tandrel.fish")
set(entry "${PREFIX}/share/applications/com.kelvo.Tandrel.desktop")
set(metainfo "${PREFIX}/share/metainfo/com.kelvo.Tandrel.metainfo.xml")
set(icon "${PREFIX}/share/icons/hicolor/scalable/apps/com.kelvo.Tandrel.svg")
foreach(file IN ITEMS "${program}" "${window_program}" "${entry}" "${metainfo}" "${icon}" "${manual}"
                      "${bash_completion}" "${zsh_completion}" "${fish_completion}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(executable IN ITEMS "${program}" "${window_program}")
  execute_process(COMMAND test -x "${executable}" RESULT_VARIABLE not_executable)
  if(not_executable)
    message(FATAL_ERROR "the program is not executable: ${executable}")
  endif()
endforeach()

# The command line answers without a display and loads no window library.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "${program}" --help
                RESULT_VARIABLE result OUTPUT_VARIABLE help_text ERROR_VARIABLE help_errors)
if(result OR NOT help_text MATCHES "\n  list \\[--today")
  message(FATAL_ERROR "the installed program does not answer --help (${result}):\n${help_text}${help_errors}")
endif()
execute_process(COMMAND objdump -p "${program}" RESULT_VARIABLE result OUTPUT_VARIABLE dynamic_section)
if(result)
  message(FATAL_ERROR "objdump cannot read ${program}")
endif()
foreach(library IN ITEMS Qt6Gui Qt6Widgets Qt6DBus)
  if(dynamic_section MATCHES "NEEDED +lib${library}")
    message(FATAL_ERROR "the command line loads lib${library}")
  endif()
endforeach()

# The shells' completions parse, and the manual page formats without a warning.
execute_process(COMMAND bash -n "${bash_completion}" RESULT_VARIABLE result ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "bash cannot read its completion:\n${output}")
endif()
foreach(shell IN ITEMS zsh fish)
  find_program(${shell}_shell ${shell})
  if(${shell}_shell)
    execute_process(COMMAND "${${shell}_shell}" -n "${${shell}_completion}" RESULT_VARIABLE result ERROR_VARIABLE output)
    if(result)
      message(FATAL_ERROR "${shell} cannot read its completion:\n${output}")
    endif()
  endif()
endforeach()
find_program(groff groff)
if(groff)
  execute_process(COMMAND "${groff}" -man -Tutf8 -ww -z "${manual}" RESULT_VARIABLE result ERROR_VARIABLE output)
  if(result OR NOT output STREQUAL "")
    message(FATAL_ERROR "groff warns of the manual page (${result}):\n${output}")
  endif()
endif()
file(READ "${manual}" manual_text)
if(NOT manual_text MATCHES "\"Tandrel [0-9]")
  message(FATAL_ERROR "the manual page does not carry the version")
endif()

# The entry starts the installed program by its name and shows the installed icon.
# Its first Exec line is the main one; the actions' follow.
file(STRINGS "${entry}" exec_lines REGEX "^Exec=")
list(GET exec_lines 0 exec_line)
file(STRINGS "${entry}" icon_line REGEX "^Icon=")
if(NOT exec_line STREQUAL "Exec=tandrel")
  message(FATAL_ERROR "the entry does not start the installed program: ${exec_line}")
endif()
if(NOT icon_line STREQUAL "Icon=com.kelvo.Tandrel")
  message(FATAL_ERROR "the entry names another icon: ${icon_line}")
endif()
file(READ "${metainfo}" metainfo_text)
if(NOT metainfo_text MATCHES "<launchable type=\"desktop-id\">com.kelvo.Tandrel.desktop</launchable>")
  message(FATAL_ERROR "the metainfo does not launch the installed entry")
endif()

# What the desktop and software centres show of the program: its kind of
# program, search words, start-up feedback, one window, its licence (the one
# the repository carries), screenshots and the screen it needs.
file(READ "${entry}" entry_text)
foreach(line IN ITEMS "GenericName=To-Do List" "Keywords=[^\n]*todo;" "StartupNotify=true" "X-GNOME-SingleWindow=true")
  if(NOT entry_text MATCHES "\n${line}")
    message(FATAL_ERROR "the entry lacks ${line}")
  endif()
endforeach()
file(READ "${CMAKE_CURRENT_LIST_DIR}/../../LICENSE" licence_text LIMIT 200)
if(NOT licence_text MATCHES "GNU GENERAL PUBLIC LICENSE[ \n]+Version 3")
  message(FATAL_ERROR "the repository's LICENSE is not the GPL version 3")
endif()
foreach(element IN ITEMS "<project_license>GPL-3.0-or-later</project_license>"
                         "<display_length side=\"longest\" compare=\"ge\">1470</display_length>"
                         "<display_length side=\"shortest\" compare=\"ge\">918</display_length>"
                         "<screenshot type=\"default\">")
  string(FIND "${metainfo_text}" "${element}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${element}")
  endif()
endforeach()

# The actions a launcher offers on the program's icon, each starting the
# installed program with the option that asks the running copy for it.
if(NOT entry_text MATCHES "\nActions=new-task;todays-tasks;\n")
  message(FATAL_ERROR "the entry does not list its actions")
endif()
foreach(action IN ITEMS "new-task]\nName=New Task\nExec=tandrel --new-task"
                        "todays-tasks]\nName=Today's Tasks\nExec=tandrel --todays-tasks")
  string(FIND "${entry_text}" "\n[Desktop Action ${action}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the entry lacks the action [Desktop Action ${action}")
  endif()
endforeach()

# Any remark of the validator counts: a hint today is an error in a later release.
execute_process(COMMAND desktop-file-validate "${entry}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate refused the entry (${result}):\n${output}")
endif()
execute_process(COMMAND appstreamcli validate --no-net "${metainfo}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "appstreamcli refused the metainfo (${result}):\n${output}")
endif()
