#include "conversion_start.h"

#include "dialog_harness.h"
#include "res/resource_ids.h"
#include "wav_builder.h"

void StartConversion(const TempDir& dir)
{
    WaveFields wave;
    wave.samples = {1, 2, 3, 4};
    WriteFile(dir.Path("in.wav"), BuildWave(wave));
    TypeText(IDC_INPUT_EDIT, dir.Path("in.wav"));
    TypeText(IDC_OUTPUT_EDIT, dir.Path("out.wav"));
    Click(IDC_RUN);
}
