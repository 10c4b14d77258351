// klpack's encoders, built into the graphics tests so that they make the resources the loaders
// are tested with (klpack is a host program and links no engine code).
#include "tools/klpack/compressor.cpp"
#include "tools/klpack/jpeg_scan.cpp"
#include "tools/klpack/picture.cpp"
#include "tools/klpack/resources.cpp"
