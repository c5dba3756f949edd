; The second module of the sample project (samples/project/voice.asm), its
; voice beside it: Greet shows the count's end of main.asm on port P2, says
; HELLO.WAV, waits through Delay of main.asm and clears the count.
TQ40K12S
HELLO.WAV
PROGRAM
        PUBLIC  Greet
        Extern  Delay
        Extern  BYTE COUNT_END

Greet:
        PAGE1
        MOV     P2 #COUNT_END
        PLAY    HELLO.WAV
        CALL2   Delay
        PAGE3
        MOV     M0 #0
        RET1
