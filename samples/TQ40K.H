; Pre-include of the TQ40K sample chip: assembled right after the chip line
; of every program for the device, before its resource list. Invented for
; trying the tools; real pre-includes come with the chip.
RAM_PAGES       EQU     8
CALL_LEVELS     EQU     3
; The bit masks that the Lu compiler's bit commands name as Bit0-Bit3
Bit0            EQU     0001B
Bit1            EQU     0010B
Bit2            EQU     0100B
Bit3            EQU     1000B
