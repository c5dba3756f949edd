; The first module of the sample project (greeting.PRJ) for the TQ40K sample
; chip (device TQ40K12S): Greet in voice.asm says the greeting, then the count
; goes from 0 to 9 on port P2, waiting a while after each step, and all
; starts again. Delay and the count's end serve voice.asm too.
TQ40K12S
PROGRAM
        PUBLIC  Delay, COUNT_END
        Extern  Greet

COUNT_END       EQU     10

Start:
        CALL1   Greet
Count:
        PAGE3
        MOV     A M0
        PAGE1
        MOV     P2 A
        CALL2   Delay
        PAGE3
        MOV     A M0
        INCA
        MOV     M0 A
        CAJE    #COUNT_END Start
        JMP     Count

; Counts DLY1 down from 15 to 0.
Delay:
        PAGE0
        MOV     DLY1 #1111B
DelayLoop:
        MOV     A DLY1
        DECA
        MOV     DLY1 A
        CAJE    #0 DelayDone
        JMP     DelayLoop
DelayDone:
        RET2
