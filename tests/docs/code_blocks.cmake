# The ```cpp blocks of a Markdown guide, each a translation unit of its own that begins with
# a #line pointing into the guide, so a compile error names the guide's own line.
#
# At configure time, include this file and call doc_code_blocks(GUIDE "" "" count) for the
# number of blocks. At build time, run it as a script:
#   cmake -DGUIDE=docs/engine.md -DOUT_DIR=dir -DPREFIX=engine_md -P code_blocks.cmake
# which writes dir/engine_md_1.cpp, engine_md_2.cpp, ... in the order the blocks appear.
#
# A block opens with a line that is exactly ```cpp and closes at the next line that starts
# with ```. Each block is a whole file: its includes, then declarations.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# String operations only: a CMake list would split the C++ at its semicolons.
function(doc_code_blocks guide out_dir prefix count_var)
  file(READ "${guide}" text)
  set(text "\n${text}")  # every opening line now follows a newline
  set(count 0)
  set(at 0)
  while(TRUE)
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "\n```cpp\n" open)
    if(open EQUAL -1)
      break()
    endif()
    math(EXPR body "${at} + ${open} + 8")
    string(SUBSTRING "${text}" ${body} -1 from_body)
    string(FIND "${from_body}" "\n```" close)
    if(close EQUAL -1)
      message(FATAL_ERROR "${guide}: a ```cpp block is never closed")
    endif()
    math(EXPR count "${count} + 1")
    if(out_dir)
      string(SUBSTRING "${text}" 0 ${body} before)
      string(REGEX MATCHALL "\n" newlines "${before}")
      list(LENGTH newlines line)  # the added newline makes this the block's first line
      string(SUBSTRING "${from_body}" 0 ${close} code)
      file(WRITE "${out_dir}/${prefix}_${count}.cpp" "#line ${line} \"${guide}\"\n${code}\n")
    endif()
    math(EXPR at "${body} + ${close} + 4")
  endwhile()
  set(${count_var} ${count} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND GUIDE)
  file(MAKE_DIRECTORY "${OUT_DIR}")
  doc_code_blocks("${GUIDE}" "${OUT_DIR}" "${PREFIX}" count)
endif()
