# The editor's commands that reach outside the program: attachments, the
# calendar file, web links and sharing. Qt Core only; the web-link pattern is PCRE2's.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)

add_library(tandrel_editor_exchange STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AttachmentFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttachmentStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttachmentTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Attachments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalendarFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShareTask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebLink.cpp
)
target_link_libraries(tandrel_editor_exchange PUBLIC tandrel_store tandrel_platform_interface Qt6::Core
                      PRIVATE PkgConfig::PCRE2)
