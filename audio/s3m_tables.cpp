// The S3M player's tables: the vibrato half-sine and the finetune rates.
#include "audio/module.h"
#include "audio/module_player.h"

const uint8_t kS3MVibratoTable[32] = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212, 224, 235, 244, 250, 253,
                                      255, 253, 250, 244, 235, 224, 212, 197, 180, 161, 141, 120, 97,  74,  49,  24};

const uint16_t kS3MFinetuneTable[16] = {8363, 8413, 8463, 8529, 8581, 8651, 8723, 8757,
                                        7895, 7941, 7985, 8046, 8107, 8169, 8232, 8280};
