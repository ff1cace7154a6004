// The body of the stlin command.
#pragma once

void importStlCommand();
