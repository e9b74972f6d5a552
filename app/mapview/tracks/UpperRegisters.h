#pragma once

// Qt's raster fills may return with the upper halves of the AVX registers in use; until they
// are cleared, every SSE instruction of ours waits on them, and a walk over a track's points
// runs several times slower. Called after drawing, before the walk goes on; nothing on a processor
// without AVX.
void ClearUpperVectorRegisters();
