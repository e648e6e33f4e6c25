# abacor_voice: the recordings (a Qt resource) and their playback (Qt Multimedia).
add_library(abacor_voice STATIC
  ${CMAKE_CURRENT_LIST_DIR}/prompt_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prompt_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wave_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/abacor_prompts.qrc)
target_include_directories(abacor_voice PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(abacor_voice PUBLIC abacor_voice_rule Qt6::Multimedia Qt6::Core)
# The recordings are stored as they are: they hardly compress and are read on every prompt.
set_target_properties(abacor_voice PROPERTIES AUTORCC ON AUTORCC_OPTIONS "--no-compress")
