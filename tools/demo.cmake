# Builds the demo databases when what they are made of changed: the
# content of the schema and demo scripts and files (and the demo maker
# itself), not their times, since the program writes to the databases and
# so makes them newer than any script. Also when a database or the INI is
# missing. Run as: cmake -DMAKER=... -DDB=... -DOUT=... -DINI_DIR=...
# -DFILES=a;b;... [-DLSAN=...] -P demo.cmake
set(stamp ${OUT}/demo.sha256)
set(conteudo "")
foreach(f IN LISTS FILES MAKER)
  file(SHA256 ${f} h)
  string(APPEND conteudo "${f} ${h}\n")
endforeach()
string(SHA256 soma "${conteudo}")
set(antes "")
if(EXISTS ${stamp})
  file(READ ${stamp} antes)
endif()
set(falta FALSE)
foreach(f ${OUT}/DRAV_8/CLI/ARQ2026/DRAV2026.FDB ${OUT}/DRAV_8/CLI/ARQ2025/DRAV2025.FDB
          ${OUT}/DRAV_8/PELMOR/TCE_PCASP.FDB ${INI_DIR}/DRAV.INI)
  if(NOT EXISTS ${f})
    set(falta TRUE)
  endif()
endforeach()
if(antes STREQUAL soma AND NOT falta)
  return()
endif()
message(STATUS "Building the demo databases")
if(LSAN)
  set(ENV{LSAN_OPTIONS} "suppressions=${LSAN}")
endif()
file(REMOVE ${stamp})
execute_process(COMMAND ${MAKER} ${DB} ${OUT} ${INI_DIR} RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "The demo maker failed (${r})")
endif()
file(WRITE ${stamp} "${soma}")
