# `cmake --install` and the Debian package: the two programs in bin/, a clean data/ (no one's
# history) in share/tiku/, the menu entry and its icons. The program copies share/tiku/data into
# the user's data folder on first start.
include(GNUInstallDirs)

install(TARGETS tiku tiku-bank RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# build/data carries the developer's own history, so the installed data/ is built afresh from bank/.
set(TIKU_SHIPPED_DATA ${CMAKE_BINARY_DIR}/shipped/data)
install(CODE "
  file(REMOVE_RECURSE \"${TIKU_SHIPPED_DATA}\")
  execute_process(COMMAND \"$<TARGET_FILE:tiku-bank>\" build \"${CMAKE_SOURCE_DIR}/bank\" \"${TIKU_SHIPPED_DATA}\"
                  RESULT_VARIABLE built)
  if(NOT built EQUAL 0)
    message(FATAL_ERROR \"tiku-bank build failed\")
  endif()
  file(COPY \"${CMAKE_SOURCE_DIR}/bank/sounds/mc1.wav\" \"${CMAKE_SOURCE_DIR}/bank/sounds/mc2.wav\"
       DESTINATION \"${TIKU_SHIPPED_DATA}\")")
install(DIRECTORY ${TIKU_SHIPPED_DATA}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tiku/data)
# The layout a candidate's own bank is imported from.
install(FILES ${CMAKE_SOURCE_DIR}/bank/template/题库模板.xlsx DESTINATION ${CMAKE_INSTALL_DATADIR}/tiku/template)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/tiku.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/tiku.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/tiku-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tiku.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tiku)
set(CPACK_PACKAGE_VENDOR "tiku")
set(CPACK_PACKAGE_CONTACT "tiku <tiku@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "会计资格考试题库练习 (accounting-certificate exam practice)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot see them: the database driver and the typefaces.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
