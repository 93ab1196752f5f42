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
compile(platform "kit/window.h" FALSE)
compile(platform "model/league.h" FALSE)
compile(kit "model/league_files.h" TRUE)
# The model runs with no screen: no window, prompt, form or screen reaches it.
compile(model "kit/window.h" FALSE)
compile(model "base/prompts.h" FALSE)
compile(model "forms/field_editor.h" FALSE)
compile(model "screens/player_list.h" FALSE)
compile(model "model/record_writes.h" TRUE)
# The commands see the model, the platform and the text, and nothing of the screens.
compile(cli "model/league_files.h" TRUE)
compile(cli "platform/dos.h" TRUE)
compile(cli "kit/window.h" FALSE)
compile(cli "forms/forms.h" FALSE)
compile(cli "screens/player_list.h" FALSE)
compile(cli "app/main_menu.h" FALSE)
compile(screens "forms/forms.h" TRUE)
compile(forms "screens/player_list.h" FALSE)
