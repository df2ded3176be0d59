#pragma once
// HtmlImageAnimation: the running state of one animated image strip of a text.

struct HtmlImageAnimation
{
    int frame = 0;
    int frameCount = 0;
    int tick = 0;
    int ticksPerFrame = 0;
};
