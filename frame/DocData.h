// What Facetra2007 keeps for each document: nothing so far.
#pragma once

class CDocData {};
