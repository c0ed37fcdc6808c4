# Run by CPack once the files are staged: every file the package puts under
# /etc is a configuration file, so that an upgrade keeps a site's changes.
file(GLOB_RECURSE etc_files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/etc/*")
list(SORT etc_files)
set(conffiles "")
foreach(file IN LISTS etc_files)
    string(APPEND conffiles "/${file}\n")
endforeach()
file(WRITE "${CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA}" "${conffiles}")
