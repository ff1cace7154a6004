# Writes the release archive DIST/NAME.zip (ZIP true) or DIST/NAME.tar.gz of
# the build BUILD's release component, the same bytes from the same sources:
# members sorted by name, owned by 0, every time EPOCH, modes only as
# permissions for all, no time in the compression.
# cmake -DBUILD=... -DNAME=... -DDIST=... -DEPOCH=... -DZIP=0|1 -P ReleaseArchive.cmake
set(stage ${BUILD}/release-stage)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --component release --prefix ${stage}/${NAME}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND chmod -R u+rwX,go+rX,go-w ${stage}/${NAME} COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT members)
file(MAKE_DIRECTORY ${DIST})
if(ZIP)
  set(archive ${DIST}/${NAME}.zip)
  # Zip keeps each file's own time, in local time.
  execute_process(COMMAND find ${stage} -exec touch -h -d @${EPOCH} {} + COMMAND_ERROR_IS_FATAL ANY)
  list(JOIN members "\n" list)
  file(WRITE ${BUILD}/release-members "${list}\n")
  file(REMOVE ${archive})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -q -X -D -9 ${archive} -@
    WORKING_DIRECTORY ${stage} INPUT_FILE ${BUILD}/release-members COMMAND_ERROR_IS_FATAL ANY)
else()
  set(archive ${DIST}/${NAME}.tar.gz)
  execute_process(COMMAND tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
      --mtime=@${EPOCH} --mode=u+rwX,go+rX,go-w -C ${stage} -cf - ${NAME}
    COMMAND gzip -9 -n OUTPUT_FILE ${archive} COMMAND_ERROR_IS_FATAL ANY)
endif()
message(STATUS "release: ${archive}")
