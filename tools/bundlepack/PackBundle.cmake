# vi_pack_bundle(NAME <name> SOURCE <folder> [DEPENDS <files>...] [TARGETS <targets>...] [DOWNLOADABLE])
#
# Packs a bundle source folder into ${VI_STREAMING_OUT}/<name>, the built-in bundles every install
# ships. DOWNLOADABLE also copies the packed bundle to ${VI_DATA_OUT}/server/<name>, the files a
# content server publishes (the tests' local server serves them). DEPENDS lists the folder's files;
# TARGETS the targets that generate them (for folders written at build time). Callable from any
# folder of the build; every packed bundle joins the vi_bundles target.
function(vi_pack_bundle)
  cmake_parse_arguments(B "DOWNLOADABLE" "NAME;SOURCE" "DEPENDS;TARGETS" ${ARGN})
  if(NOT B_NAME OR NOT B_SOURCE)
    message(FATAL_ERROR "vi_pack_bundle: NAME and SOURCE are required")
  endif()
  set(out ${VI_STREAMING_OUT}/${B_NAME})
  set(outputs ${out})
  set(copy)
  if(B_DOWNLOADABLE)
    set(served ${VI_DATA_OUT}/server/${B_NAME})
    list(APPEND outputs ${served})
    set(copy COMMAND ${CMAKE_COMMAND} -E make_directory ${VI_DATA_OUT}/server
             COMMAND ${CMAKE_COMMAND} -E copy ${out} ${served})
  endif()
  add_custom_command(OUTPUT ${outputs}
    COMMAND bundlepack ${B_SOURCE} ${out}
    ${copy}
    DEPENDS bundlepack ${B_DEPENDS}
    COMMENT "Packing bundle ${B_NAME}"
    VERBATIM)
  add_custom_target(vi_bundle_${B_NAME} DEPENDS ${outputs})
  if(B_TARGETS)
    add_dependencies(vi_bundle_${B_NAME} ${B_TARGETS})
  endif()
  add_dependencies(vi_bundles vi_bundle_${B_NAME})
endfunction()
