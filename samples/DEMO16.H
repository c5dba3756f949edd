; Pre-include of the DEMO16 chip: assembled right after the CHIP statement
; of every program for the device.
RAM_FIRST       EQU     0x00
RAM_LAST        EQU     0xFF
STACK_DEPTH     EQU     8
