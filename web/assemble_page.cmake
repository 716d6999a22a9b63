# The page template with the module and the page's scripts put inside it: one file that makes
# no request anywhere. Usage: cmake -DSOURCE=web -DMODULE=docplay.js -DOUTPUT=docplay.html -P
file(READ ${SOURCE}/docplay.html page)
file(READ ${MODULE} module)
file(READ ${SOURCE}/course_files.js course_files)
file(READ ${SOURCE}/docplay_page.js page_script)
# Inside a script element "</script" would end it early.
foreach(part module course_files page_script)
  string(REPLACE "</script" "<\\/script" ${part} "${${part}}")
endforeach()
string(REPLACE "/*@DOCPLAY_MODULE@*/" "${module}" page "${page}")
string(REPLACE "/*@DOCPLAY_PAGE@*/" "${course_files}\n${page_script}" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
