# The Windows installer: m640-upgrade-<version>-x64.msi in the build folder, made by wixl from
# m640-upgrade.wxs with the project's one version. The product code is derived from the upgrade
# code and the version, so each version has its own and rebuilding one version keeps it.
find_program(VO_WIXL wixl REQUIRED)

set(vo_upgrade_code 5B0E6C2A-8F3D-4C71-9A64-2E7D1F0C9B38)
string(UUID vo_product_code NAMESPACE ${vo_upgrade_code} NAME "m640-upgrade ${PROJECT_VERSION}"
       TYPE SHA1 UPPER)
set(VO_INSTALLER ${CMAKE_BINARY_DIR}/m640-upgrade-${PROJECT_VERSION}-x64.msi
    CACHE INTERNAL "The Windows installer")
set(vo_installer_source ${CMAKE_CURRENT_SOURCE_DIR}/windows/m640-upgrade.wxs)
# wixl finds the files by names relative to its working folder (it refuses absolute ones), so
# they are gathered in one folder under the names the package gives them.
set(vo_installer_stage ${CMAKE_CURRENT_BINARY_DIR}/installer)
file(MAKE_DIRECTORY ${vo_installer_stage})
add_custom_command(OUTPUT ${VO_INSTALLER}
                   COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:m640-upgrade>
                           ${vo_installer_stage}/m640-upgrade.exe
                   COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:m640-flash>
                           ${vo_installer_stage}/m640-flash.exe
                   COMMAND ${CMAKE_COMMAND} -E copy ${VO_APP_ICON} ${vo_installer_stage}/m640.ico
                   COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/README.md
                           ${vo_installer_stage}/README.txt
                   COMMAND ${VO_WIXL} --arch x64 -D Version=${PROJECT_VERSION}
                           -D ProductCode={${vo_product_code}} -D Utility=m640-upgrade.exe
                           -D Station=m640-flash.exe -D Icon=m640.ico -D Readme=README.txt
                           -o ${VO_INSTALLER} ${vo_installer_source}
                   WORKING_DIRECTORY ${vo_installer_stage}
                   DEPENDS m640-upgrade m640-flash ${VO_APP_ICON} ${PROJECT_SOURCE_DIR}/README.md
                           ${vo_installer_source}
                   COMMENT "Building the installer ${VO_INSTALLER}"
                   VERBATIM)
add_custom_target(m640-upgrade-msi ALL DEPENDS ${VO_INSTALLER})
