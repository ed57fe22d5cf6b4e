# Readies the built page for serving: stamps the page and its worker with the build's id (a
# hash of every file the page is made of) and the page with its module's sizes, copies the
# page's own files and the game's sounds beside the module, and writes the brotli and gzip copies a server sends
# instead of the files.
#   cmake -DSOURCE=apps/web -DFOLDER=<build folder> -DBROTLI=<brotli> -DGZIP=<gzip> -P Ship.cmake

set(module runway-rope.js runway-rope.wasm runway-rope.data)
set(copied manifest.webmanifest icon.svg icon-192.png icon-512.png)
set(stamped runway-rope.html sw.js)

foreach(file ${copied})
  file(COPY_FILE ${SOURCE}/${file} ${FOLDER}/${file} ONLY_IF_DIFFERENT)
endforeach()
# The sounds, which the page fetches after the game's first frame, under their content paths.
file(GLOB sounds RELATIVE ${SOURCE}/../../content ${SOURCE}/../../content/sounds/*.ogg)
file(MAKE_DIRECTORY ${FOLDER}/sounds)
foreach(file ${sounds})
  file(COPY_FILE ${SOURCE}/../../content/${file} ${FOLDER}/${file} ONLY_IF_DIFFERENT)
endforeach()
list(APPEND module ${sounds})
# The font's licence travels with the page (the content package leaves it out).
file(MAKE_DIRECTORY ${FOLDER}/fonts)
file(COPY_FILE ${SOURCE}/../../content/fonts/OFL.txt ${FOLDER}/fonts/OFL.txt ONLY_IF_DIFFERENT)

set(hashes "")
foreach(file ${module})
  file(SHA256 ${FOLDER}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
foreach(file ${copied} ${stamped})
  file(SHA256 ${SOURCE}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 RR_BUILD "${hashes}")
string(SUBSTRING ${RR_BUILD} 0 16 RR_BUILD)

# What the worker keeps: the page, the module under its build's address, the page's own files.
set(kept "'runway-rope.html'")
foreach(file ${module})
  string(APPEND kept ", '${file}?v=${RR_BUILD}'")
endforeach()
foreach(file ${copied})
  string(APPEND kept ", '${file}'")
endforeach()
set(RR_FILES "[${kept}]")
# What the page fetches after the game's first frame, a space between each.
list(JOIN sounds " " RR_LATER_FILES)
# The page's loading bar measures the download against the files' sizes.
file(SIZE ${FOLDER}/runway-rope.wasm RR_WASM_SIZE)
file(SIZE ${FOLDER}/runway-rope.data RR_DATA_SIZE)
foreach(file ${stamped})
  configure_file(${SOURCE}/${file} ${FOLDER}/${file} @ONLY)
endforeach()

foreach(file ${module} ${stamped} manifest.webmanifest icon.svg)
  execute_process(COMMAND ${BROTLI} --force --best --output=${FOLDER}/${file}.br ${FOLDER}/${file}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "brotli could not compress ${file}")
  endif()
  execute_process(COMMAND ${GZIP} --best --no-name --force --keep ${FOLDER}/${file}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
endforeach()
