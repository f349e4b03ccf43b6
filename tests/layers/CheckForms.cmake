cmake_minimum_required(VERSION 3.25)
# Designer forms stay in Designer's own layout, one element a line, so a review
# reads them and Designer's next save changes only what was edited.
# scripts/format-ui rewrites a form in that layout. Checked: the XML
# declaration Designer writes first, no line longer than the limit, and empty
# elements closed as Designer closes them ("<string/>", never "<string />").
# Run as: cmake -DROOT=<source dir> -P CheckForms.cmake
set(limit 300)
string(REPEAT "." ${limit} too_long)
set(forms "")
foreach(folder platform foundation formats convert database wizards shell app)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${folder}/*.ui)
  list(APPEND forms ${found})
endforeach()
set(failures "")
foreach(form IN LISTS forms)
  file(STRINGS ${ROOT}/${form} long_lines REGEX "^${too_long}")
  list(LENGTH long_lines count)
  if(count GREATER 0)
    string(APPEND failures "${form}: ${count} line(s) longer than ${limit} characters; run scripts/format-ui\n")
  endif()
  file(STRINGS ${ROOT}/${form} first_line LIMIT_COUNT 1)
  if(NOT first_line STREQUAL "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
    string(APPEND failures "${form}: does not start with Designer's XML declaration; run scripts/format-ui\n")
  endif()
  file(STRINGS ${ROOT}/${form} spaced_empty REGEX "<[^<>]* />")
  list(LENGTH spaced_empty count)
  if(count GREATER 0)
    string(APPEND failures
           "${form}: ${count} empty element(s) written \"<x />\" where Designer writes \"<x/>\"; run scripts/format-ui\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
