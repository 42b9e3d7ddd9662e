# Every target of the project links telvar_settings and so shares one set of compile settings.
add_library(telvar_settings INTERFACE)
target_compile_features(telvar_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(telvar_settings INTERFACE -Wall -Wextra -Wpedantic)
if(TELVAR_WERROR)
    target_compile_options(telvar_settings INTERFACE -Werror)
endif()
if(TELVAR_SANITIZE)
    target_compile_options(telvar_settings INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(telvar_settings INTERFACE -fsanitize=address,undefined)
endif()
if(TELVAR_THREAD_SANITIZE)
    target_compile_options(telvar_settings INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(telvar_settings INTERFACE -fsanitize=thread)
endif()

# A core library per layer; each names only the layers below it.
function(telvar_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC telvar_settings ${ARG_LINKS})
endfunction()

# Through ccache, the clone's own folder is mapped out of the objects' debug information and
# file names, so that a clone in another folder gets the same objects from the cache.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    target_compile_options(telvar_settings INTERFACE
        "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
endif()
