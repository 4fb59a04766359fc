# The setup dialog, included from the ui folder's CMakeLists.
add_library(bingo_optns STATIC
  ${CMAKE_CURRENT_LIST_DIR}/optns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optns.h
)
set_target_properties(bingo_optns PROPERTIES AUTOMOC ON)
target_include_directories(bingo_optns PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(bingo_optns PUBLIC bingo_storage bingo_model Qt6::Widgets)
