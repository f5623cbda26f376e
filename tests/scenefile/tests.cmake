# The scene cache tests read the caches the build makes of the content's scene files.
target_compile_definitions(scenefile_tests PRIVATE STUNTBIKE_SCENE_CACHE_DIR="${STUNTBIKE_SCENE_CACHE_DIR}")
add_dependencies(scenefile_tests scene_caches)
