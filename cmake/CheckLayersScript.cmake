# cmake -DROOT=<tree> -DLAYERS="engine;progress;..." -P CheckLayersScript.cmake
# Exits with an error listing every include against the layer order.
include("${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake")
thumpyard_check_layers("${ROOT}" "${LAYERS}" problems)
if(problems)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "Includes against the layer order:\n  ${text}")
endif()
message(STATUS "layers: every include goes the right way")
