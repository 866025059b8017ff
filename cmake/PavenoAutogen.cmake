# Units are found by globbing their folder. With Ninja, Qt's automatic moc does
# not notice a header that a re-glob adds (its step depends on the headers it
# parsed last time), and the build then fails on a missing vtable. When a
# target's list of sources changes, the moc step's output is removed at
# configure time, so that the next build runs it again.
function(paveno_autogen_follows_sources target)
  get_target_property(sources ${target} SOURCES)
  string(REPLACE ";" "\n" listing "${sources}\n")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${stamp})
    file(READ ${stamp} previous)
  endif()
  if(NOT previous STREQUAL listing)
    file(WRITE ${stamp} "${listing}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()
