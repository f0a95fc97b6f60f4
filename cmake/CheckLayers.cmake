# The layer check: every folder of the program may include only its own headers and those of
# the folders before it in the layer order. Used at configure time and by a test (through
# cmake/CheckLayersScript.cmake), so that an include going the wrong way fails early with
# the file, the line and the rule it breaks.

# Sets `out` to one line per include that reaches a later layer; empty when all is well.
function(thumpyard_check_layers root layers out)
  set(problems "")
  list(JOIN layers " <- " order)
  foreach(layer IN LISTS layers)
    list(FIND layers "${layer}" own)
    file(GLOB_RECURSE files "${root}/${layer}/*.h" "${root}/${layer}/*.cpp")
    foreach(file IN LISTS files)
      file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*$" "\\1" target "${line}")
        list(FIND layers "${target}" used)
        if(used GREATER own)
          file(RELATIVE_PATH shown "${root}" "${file}")
          string(STRIP "${line}" line)
          list(APPEND problems "${shown}: ${line}: ${layer}/ may not use ${target}/ (${order})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()
