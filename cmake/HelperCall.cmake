# Run as `cmake -DCALL=<a helper call> -P HelperCall.cmake`: makes the call with the helpers of
# Modules.cmake defined, for the tests that a helper refuses arguments it does not take.
include(${CMAKE_CURRENT_LIST_DIR}/Modules.cmake)
cmake_language(EVAL CODE "${CALL}")
