# Helpers shared by the build files.

# Adds a filter plug-in library <name>.so into the program folder's Com/.
# Sources: every .cpp of the calling folder and of its forms/ subfolder.
function(qor_add_plugin name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp)
  add_library(${name} MODULE ${_src})
  # Only the entry points leave the library, so two plug-ins built from one source (or a test
  # that links it too) never bind to each other's copy.
  set_target_properties(${name} PROPERTIES PREFIX "" AUTOMOC ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${QOR_BIN_DIR}/Com
    BUILD_RPATH "$ORIGIN/..")
  target_link_libraries(${name} PRIVATE qorplugin_sdk qorcore qorui)
  # The tests load the built plug-ins, so they depend on them (tests/CMakeLists.txt).
  set_property(GLOBAL APPEND PROPERTY QOR_PLUGINS ${name})
endfunction()

# The filter class and dialog of a plug-in as a static library <lib> from the calling folder's
# filter/ and filter/forms/, so plug-ins can share them and the tests can link them (tests
# under tests/plugins link every such library).
function(qor_add_plugin_filter lib)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/filter/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/filter/forms/*.cpp)
  add_library(${lib} STATIC ${_src})
  set_target_properties(${lib} PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${lib} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/filter ${CMAKE_CURRENT_SOURCE_DIR}/filter/forms)
  target_link_libraries(${lib} PUBLIC qorplugin_sdk qorcore qorui)
  set_property(GLOBAL APPEND PROPERTY QOR_PLUGIN_FILTERS ${lib})
endfunction()
