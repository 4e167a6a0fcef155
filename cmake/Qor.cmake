# Helpers shared by the build files.

# Adds a filter plug-in library <name>.so into the program folder's Com/.
# Sources: every .cpp of the calling folder and of its forms/ subfolder.
function(qor_add_plugin name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/forms/*.cpp)
  add_library(${name} MODULE ${_src})
  set_target_properties(${name} PROPERTIES PREFIX "" AUTOMOC ON
    LIBRARY_OUTPUT_DIRECTORY ${QOR_BIN_DIR}/Com
    BUILD_RPATH "$ORIGIN/..")
  target_link_libraries(${name} PRIVATE qorplugin_sdk qorcore qorui)
endfunction()
