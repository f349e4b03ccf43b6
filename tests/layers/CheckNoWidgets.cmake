cmake_minimum_required(VERSION 3.25)
# A program that must run without any window code: its dynamic section names
# no Qt Widgets or Gui library. Run as: cmake -DBINARY=<program> -P CheckNoWidgets.cmake
execute_process(COMMAND readelf -d ${BINARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${BINARY}")
endif()
string(REGEX MATCHALL "\\[libQt6(Widgets|Gui)[^]]*\\]" window_libraries "${dynamic}")
if(window_libraries)
  message(FATAL_ERROR "${BINARY} links ${window_libraries}")
endif()
