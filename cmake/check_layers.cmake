# Compiles one include from a layer's point of view: a header of a lower
# layer builds, a header of a higher one must not be found.
function(compile layer header expect_ok)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/layer_probe_${layer}.cpp)
  file(WRITE ${src} "#include \"${header}\"\nint main() { return 0; }\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${LAYERS}/${layer} ${src}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${header} should build from ${layer}:\n${err}")
  elseif(NOT expect_ok AND (rc EQUAL 0 OR NOT err MATCHES "No such file"))
    message(FATAL_ERROR "${header} built from ${layer}, below it:\n${err}")
  endif()
endfunction()

compile(kit "app/main_menu.h" FALSE)
compile(app "app/main_menu.h" TRUE)
compile(platform "kit/wind_rez.h" FALSE)
compile(league "reports/statistical_report.h" FALSE)
compile(reports "reports/statistical_report.h" TRUE)
compile(reports "sort/sort_players.h" FALSE)
compile(stats "league/league_files.h" TRUE)
compile(league "stats/stat_line.h" FALSE)
