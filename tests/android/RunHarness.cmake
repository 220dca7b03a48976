# Plays SCRIPT with lagunella-run and with the JVM harness at SIZE, and compares every dump the two
# wrote: they must be the same file, byte for byte (the same writer over the same state).
string(REPLACE "," ";" HARNESS_FLAGS "${HARNESS_FLAGS}")
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${RUNNER}" --size ${SIZE} --script "${SCRIPT}" --out "${OUT}/run" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lagunella-run failed (${status})")
endif()
execute_process(COMMAND "${JAVA}" ${JAVA_FLAGS} -cp "${CLASSES}" com.lagunella.harness.Harness --library "${LIBRARY}"
                        --assets "${ASSETS}" --script "${SCRIPT}" --out "${OUT}/harness" --size ${SIZE} ${HARNESS_FLAGS}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
message("${errors}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the harness failed (${status})")
endif()
# Under -Xcheck:jni the JVM reports a misused JNI call as a warning and goes on: here it fails.
if(errors MATCHES "WARNING in native method|FATAL ERROR in native method")
  message(FATAL_ERROR "the JVM's JNI checks found a misused call")
endif()
file(GLOB dumps RELATIVE "${OUT}/run" "${OUT}/run/*.json")
if(NOT dumps)
  message(FATAL_ERROR "lagunella-run wrote no dump")
endif()
foreach(dump ${dumps})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/run/${dump}" "${OUT}/harness/${dump}"
                  RESULT_VARIABLE differ)
  if(differ)
    execute_process(COMMAND diff -u "${OUT}/run/${dump}" "${OUT}/harness/${dump}" OUTPUT_VARIABLE diff)
    string(SUBSTRING "${diff}" 0 4000 diff)
    message(FATAL_ERROR "${dump}: the harness's dump differs from lagunella-run's:\n${diff}")
  endif()
endforeach()
message(STATUS "dumps agree: ${dumps}")
