cmake_minimum_required(VERSION 3.25)
# Runs after every other test: the network guard preloaded into each test
# process writes a line for each lookup or connection it refused. Any line
# means a test (or a program it started) tried to reach beyond loopback.
# Run as: cmake -DLOG=<file> -P CheckNothingLeft.cmake
if(EXISTS ${LOG})
  file(READ ${LOG} attempts)
  if(NOT attempts STREQUAL "")
    message(FATAL_ERROR "Tests tried to reach beyond this machine (refused):\n${attempts}")
  endif()
endif()
