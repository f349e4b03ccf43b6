// The one unit of the precompiled-header targets: it exists so that the
// header is built once and reused by the libraries and test programs.
