# Runs Plexdesk with ARGS and checks how it ends: EXPECT "success" wants exit status 0 and
# OUTPUT_REGEX in its output; EXPECT "failure" wants a non-zero exit status (not a crash).
separate_arguments(args NATIVE_COMMAND "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
message("${output}${errors}")
if(EXPECT STREQUAL "success")
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "exit status ${status}, expected 0")
  endif()
  if(NOT output MATCHES "${OUTPUT_REGEX}")
    message(FATAL_ERROR "output does not match ${OUTPUT_REGEX}")
  endif()
elseif(NOT status MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "exit status ${status}, expected a failure status")
endif()
