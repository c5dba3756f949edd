; The first of two modules that name each other (module_link/demo16_pair*.LIB):
; a label, a procedure and variables through EXTERN, equates made PUBLIC.
.NEW_SYNTAX
CHIP DEMO16A
Program
        PUBLIC  Start, Limit, Minus
        Extern  Beep
        Extern  BYTE Counter
        Extern  PROC Quiet (BYTE)
Limit   EQU     0x12
Minus   EQU     -1
Start:  MOV     R0, #Counter
        MOV     R1, #Limit
        CALL    Beep
        CALL    Quiet
@@:     JMP     @B
        JMP     $
