; The NSIS side of the extraction benchmark: the same payload as our
; package (the whole folder tree), zlib (not solid), the amd64-unicode stub,
; silent. makensis gets OUTFILE and PAYLOAD with -D.
Unicode true
Target amd64-unicode
SetCompressor zlib
Name "Extraction benchmark"
OutFile "${OUTFILE}"
InstallDir "$TEMP\extraction-bench"
RequestExecutionLevel user
SilentInstall silent

Section
  SetOutPath "$INSTDIR"
  File /r "${PAYLOAD}/*.*"
SectionEnd
