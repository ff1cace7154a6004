// The host's own commands: ZOOM, DXFOUT, PNGOUT, APPLOAD, APPUNLOAD, QUIT.
#pragma once

namespace standin {

class Host;

void addBuiltinCommands(Host& host);

} // namespace standin
