# The terminal side of the host layer: code-page-437 glyphs, key decoding,
# the frame renderer and the terminal and plain-text backends.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cp437.cc
  ${CMAKE_CURRENT_LIST_DIR}/key_decoder.cc
  ${CMAKE_CURRENT_LIST_DIR}/plain_terminal.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminal_backend.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminal_renderer.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminal_signals.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminfo.cc
  ${CMAKE_CURRENT_LIST_DIR}/tty_terminal.cc
)
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cp437_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/key_decoder_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/plain_terminal_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminal_renderer_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminal_signals_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/terminfo_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/tty_terminal_test.cc
)
