// Registers the file and folder destination parts: a destination type whose
// role classes are "FileDest..." or "FolderContain..." gets them, made with
// the type as their argument, and the page forms of both.
#pragma once

void FileDestClassInit();
