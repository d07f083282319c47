# The DOS side of the host layer: DOS names on the host file system, the
# directory search, text files, the printer ports and the program entry.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/directory_search.cc
  ${CMAKE_CURRENT_LIST_DIR}/dos_paths.cc
  ${CMAKE_CURRENT_LIST_DIR}/host_main.cc
  ${CMAKE_CURRENT_LIST_DIR}/host_run.cc
  ${CMAKE_CURRENT_LIST_DIR}/posix_dos.cc
  ${CMAKE_CURRENT_LIST_DIR}/posix_printer_ports.cc
  ${CMAKE_CURRENT_LIST_DIR}/printer_link.cc
)
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/directory_search_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/dos_paths_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/host_run_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/posix_dos_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/posix_printer_ports_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/printer_link_test.cc
)
