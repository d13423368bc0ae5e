# gc_add_scenarios(PREFIX DIR CONTENT_DIR): one CTest test per DIR/*.gcs, named PREFIX.NAME,
# played by grapple-city against CONTENT_DIR through run-scenario.sh.
set(GC_SCENARIO_RUNNER "${CMAKE_CURRENT_LIST_DIR}/run-scenario.sh")
function(gc_add_scenarios prefix dir content)
  file(GLOB scripts CONFIGURE_DEPENDS "${dir}/*.gcs")
  foreach(script IN LISTS scripts)
    get_filename_component(name "${script}" NAME_WE)
    add_test(NAME ${prefix}.${name}
      COMMAND sh "${GC_SCENARIO_RUNNER}"
        $<TARGET_FILE:grapple-city> "${content}" "${script}")
    # A script's "# pictures: N" header has the house ads' pictures written first.
    set_tests_properties(${prefix}.${name} PROPERTIES
      ENVIRONMENT "GC_HOUSE_AD_PICTURES=$<TARGET_FILE:house-ad-pictures>")
  endforeach()
endfunction()
