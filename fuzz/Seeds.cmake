# Gathers a fuzz target's sound inputs into one folder, afresh: `cmake -P Seeds.cmake FOLDER GLOB...`. A glob that
# matches nothing stops the build, since a target would otherwise quietly start from less than it should.

set(folder ${CMAKE_ARGV3})
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})

math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE 4 ${last})
    file(GLOB files LIST_DIRECTORIES false ${CMAKE_ARGV${index}})
    if(NOT files)
        message(FATAL_ERROR "No input matches ${CMAKE_ARGV${index}}.")
    endif()
    file(COPY ${files} DESTINATION ${folder})
endforeach()
