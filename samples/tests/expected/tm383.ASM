TM383S16
QV0#XO.WAV
QV1#XO.WAV
SIL#XO.WAV
HELLO.WAV
BEEP.WAV
WORDS.EIO
PROGRAM

@@_LU_IO_@@	EQU	1
@_pausemld_@	equ	#1
deboc	equ	#0101b
	IR_SPEED_SLOW	EQU	1
	IR_MODE	EQU	#0000B
@_key_type_@	EQU	#1
MRXB	EQU	#0011B
MRX	EQU	#1100B
KeyP2	EQU	#0011B
KeyP3	EQU	#0000B
Rand0Max	EQU	#0011B
Rand1Max	EQU	#0001B
Rand2Max	EQU	#0111B
; Code template of the TM383 sample chip (16 I/O pins): the core of every
; Lu program, inserted by the Lu compiler after the equates of the script.
; The key scan, the wave-mark and background checks and the routines that
; the generated code calls live here; the voice table, the trigger
; dispatch, the [ASM] macros, the paths, the background section and the
; wave-mark handlers follow it. Invented for trying the tools; real
; templates come with the chip.
        INCLUDESTD TM383LU.MAC

@@POWER_ON:
        PAGE1
        MOV     TrigState1 #0000B
        MOV     TrigState2 #0000B
        MOV     BGROUND1 #0000B
        MOV     BGROUND2 #0000B
        MOV     LUIO_MARK #0000B
        MOV     V_STATE #0000B
        PAGE2
        MOV     ENTER_B #0000B
        MOV     RND0 #0101B
        PAGE0
        MOV     KEYOLD #0000B
        MOV     KEYOLD2 #0000B
        MOV     A MRX
        MOV     P4S A
        JMP     @@_INIT

; The main loop: background events first, then the wave marks, the keys
; scanned on P3 (rows driven on P4: bit 0 for triggers 1 to 4, bit 1 for
; trigger 5) and the two direct keys of P2 (triggers 6 and 7, the pins
; that KeyP2 names); trigger n rises with its pin.
@@SCANKEY1:
        JMP     @@CHKBGROUND
@@CHKBGROUND_BACK:
        PAGE1
        MOV     A LUIO_MARK
        CAJE    #0001B @@E1
        CAJE    #0010B @@E2
        CAJE    #0011B @@E3
        CAJE    #0100B @@E4
        CAJE    #0101B @@E5
        CAJE    #0110B @@E6
        CAJE    #0111B @@E7
        CAJE    #1000B @@E8
        CAJE    #1001B @@E9
        CAJE    #1010B @@E10
        CAJE    #1011B @@E11
        CAJE    #1100B @@E12
        CAJE    #1101B @@E13
        CAJE    #1110B @@E14
        CAJE    #1111B @@E15
        PAGE0
        MOV     A #0001B
        MOV     P4 A
        MOV     A P3
        XOR     A KEYOLD
        CAJE    #0000B @@SCAN_ROW2
        MOV     A P3
        MOV     KEYOLD A
        MOV     A KEYOLD
        AND     A #0001B
        CAJE    #0001B @@TR1R
        MOV     A KEYOLD
        AND     A #0010B
        CAJE    #0010B @@TR2R
        MOV     A KEYOLD
        AND     A #0100B
        CAJE    #0100B @@TR3R
        MOV     A KEYOLD
        AND     A #1000B
        CAJE    #1000B @@TR4R
@@SCAN_ROW2:
        MOV     A #0010B
        MOV     P4 A
        MOV     A P3
        AND     A #0001B
        XOR     A SCANROW
        CAJE    #0000B @@SCAN_P2
        MOV     A P3
        AND     A #0001B
        MOV     SCANROW A
        CAJE    #0001B @@TR5R
@@SCAN_P2:
        MOV     A P2
        AND     A KeyP2
        XOR     A KEYOLD2
        CAJE    #0000B @@SCANKEY1
        MOV     A P2
        MOV     KEYOLD2 A
        MOV     A KEYOLD2
        AND     A #0001B
        CAJE    #0001B @@TR6R
        MOV     A KEYOLD2
        AND     A #0010B
        CAJE    #0010B @@TR7R
        JMP     @@SCANKEY1

; Voice channel: wait until it is free, start a voice, let it play.
@@CHK_VOC1:
@@CHK_MDY1:
        PAGE1
        MOV     A V_STATE
        AND     A #0001B
        CAJE    #0001B @@CHK_VOC1
        RET1
@@CHK_VOC2:
@@CHK_MDY2:
        PAGE1
        MOV     A V_STATE
        AND     A #0010B
        CAJE    #0010B @@CHK_VOC2
        RET2
@@SPEECH_START:
        PAGE1
        MOV     V_STATE #0001B
        RET
@@TAILXO:
        PAGE1
        MOV     V_STATE #0000B
        RET
@@MELODY_START:
        PAGE1
        MOV     V_STATE #0010B
        JMP     @@SCANKEY1

; The melody pauses and goes on; TEMP5 names the call level of the caller
; (#0001B level 1, #0010B level 2).
@@_PAUSEMLD:
        PAGE1
        MOV     A V_STATE
        AND     A #0001B
        MOV     V_STATE A
        JMP     @@MELODY_RETURN
@@_CONTIMLD:
        PAGE1
        MOV     A V_STATE
        OR      A #0010B
        MOV     V_STATE A
@@MELODY_RETURN:
        MOV     A TEMP5
        CAJE    #0010B @@MELODY_RET2
        RET1
@@MELODY_RET2:
        RET2

; The stop commands: the voice, the background path, the background events.
@@STOP:
        PAGE1
        MOV     V_STATE #0000B
        RET1
@@STOP_PB:
        PAGE2
        MOV     ENTER_B #0000B
        RET2
@@STOP_O1:
        PAGE1
        MOV     BGROUND1 #0000B
        MOV     BGROUND2 #0000B
        RET3
@@STOP_O2:
        PAGE1
        MOV     BGROUND1 #0000B
        MOV     BGROUND2 #0000B
        RET3

; A delay of background code: the counters S_DELAY1-S_DELAY3 count up to
; 15 while the keys are scanned.
@@TOGGLE_2_BACK:
        PAGE1
        MOV     A S_DELAY1
        INCA
        MOV     S_DELAY1 A
        CAJE    #0000B @@TOGGLE_2_TENTHS
        RET3
@@TOGGLE_2_TENTHS:
        MOV     A S_DELAY2
        INCA
        MOV     S_DELAY2 A
        RET3


@@_HELLO.WAV:
	PLAY1	HELLO.WAV
	JMP	@@SCANKEY1
@@_BEEP.WAV:
	PLAY1	BEEP.WAV
	JMP	@@SCANKEY1
@@_WORDS.EIO:
	PLAY1	WORDS.EIO
	JMP	@@SCANKEY1
IDLE1	EQU	#0000B
IDLE2	EQU	#0000B
BUSY1	EQU	#0000B
BUSY2	EQU	#0001B
@@TR1R:
	PAGE1
	MOV	A	TrigState1
	CAJE	#0000B	@@TR1R_0
	JMP	@@SCANKEY1
@@TR1R_0:
	MOV	A	TrigState2
	CAJE	#0000B	@@_GREET
	JMP	@@SCANKEY1
@@TR1F	EQU	@@SCANKEY1
@@TR2R:
	PAGE1
	MOV	A	TrigState1
	CAJE	#0000B	@@TR2R_0
	JMP	@@SCANKEY1
@@TR2R_0:
	MOV	A	TrigState2
	CAJE	#0000B	@@_COUNT
	JMP	@@SCANKEY1
@@TR2F	EQU	@@SCANKEY1
@@TR3R:
	PAGE1
	MOV	A	TrigState1
	CAJE	#0000B	@@TR3R_0
	JMP	@@SCANKEY1
@@TR3R_0:
	MOV	A	TrigState2
	CAJE	#0000B	@@_LIGHT
	JMP	@@SCANKEY1
@@TR3F	EQU	@@SCANKEY1
@@TR4R:
	PAGE1
	MOV	A	TrigState1
	CAJE	#0000B	@@TR4R_0
	JMP	@@SCANKEY1
@@TR4R_0:
	MOV	A	TrigState2
	CAJE	#0000B	@@_ANSWER
	CAJE	#0001B	@@_STOP
	JMP	@@SCANKEY1
@@TR4F	EQU	@@SCANKEY1
@@TR5R:
	PAGE1
	MOV	A	TrigState1
	CAJE	#0000B	@@TR5R_0
	JMP	@@SCANKEY1
@@TR5R_0:
	MOV	A	TrigState2
	CAJE	#0000B	@@_WORDS
	JMP	@@SCANKEY1
@@TR5F	EQU	@@SCANKEY1
@@TR6R:
	PAGE1
	MOV	A	TrigState1
	CAJE	#0000B	@@TR6R_0
	JMP	@@SCANKEY1
@@TR6R_0:
	MOV	A	TrigState2
	CAJE	#0000B	@@_TICKER
	JMP	@@SCANKEY1
@@TR6F	EQU	@@SCANKEY1
@@TR7R:
	PAGE1
	MOV	A	TrigState1
	CAJE	#0000B	@@TR7R_0
	JMP	@@SCANKEY1
@@TR7R_0:
	MOV	A	TrigState2
	CAJE	#0000B	@@_LUCKY
	JMP	@@SCANKEY1
@@TR7F	EQU	@@SCANKEY1
@@TR8R	EQU	@@SCANKEY1
@@TR8F	EQU	@@SCANKEY1
@@TR9R	EQU	@@SCANKEY1
@@TR9F	EQU	@@SCANKEY1
@@TR10R	EQU	@@SCANKEY1
@@TR10F	EQU	@@SCANKEY1
@@TR11R	EQU	@@SCANKEY1
@@TR11F	EQU	@@SCANKEY1
@@TR12R	EQU	@@SCANKEY1
@@TR12F	EQU	@@SCANKEY1
@@TR13R	EQU	@@SCANKEY1
@@TR13F	EQU	@@SCANKEY1
@@TR14R	EQU	@@SCANKEY1
@@TR14F	EQU	@@SCANKEY1
@@TR15R	EQU	@@SCANKEY1
@@TR15F	EQU	@@SCANKEY1
@@TR16R	EQU	@@SCANKEY1
@@TR16F	EQU	@@SCANKEY1
@@_FLASH:
	PAGE3
	PAGE3
	MOV	A	#1111B
	MOV	M15	A
	PAGE1
	MOV	A	TEMP5
	CAJE	#0001B	@@__FLASH_RET1
	CAJE	#0010B	@@__FLASH_RET2
	RET3
@@__FLASH_RET1:
	RET1
@@__FLASH_RET2:
	RET2
@@_INIT:
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	PAGE3
	MOV	A	#0000B
	MOV	M11	A
	PAGE2
	MOV	P4_GO1	#0000B
	MOV	P4_GO2	#1110B
	JMP	@@SCANKEY1
@@_GREET:
	PAGE1	
	MOV	TrigState1	BUSY1
	MOV	TrigState2	BUSY2
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_HELLO.WAV
	PAGE1
	MOV	DELAY8M	#1111B
	MOV	DELAY01	#1010B
	MOV	DELAY1S	#1111B
	CALL1	@@SCANKEY1
	PAGE2
	MOV	P4_GO1	#0000B
	MOV	P4_GO2	#1110B
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	JMP	@@SCANKEY1
@@_COUNT:
	PAGE3
	MOV	A	M11
	INCA
	MOV	M11	A
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_BEEP.WAV
	PAGE3	
	MOV	A	M11
	CAJE	#0100B	@@_RESET
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	JMP	@@SCANKEY1
@@_RESET:
	PAGE3
	MOV	A	#0000B
	MOV	M11	A
	PAGE2
	MOV	A	#1110B
	MOV	LOOP	A
@@LOOP_0:
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_BEEP.WAV
	PAGE2	
	MOV	A	LOOP
	INCA
	MOV	LOOP	A
	CAJE	#0000B	@@EXIT_LOOP_0
	JMP	@@LOOP_0
@@EXIT_LOOP_0:
	PAGE1
	MOV	TEMP5	#0001B
	CALL1	@@_FLASH
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	JMP	@@SCANKEY1
@@_LIGHT:
	PAGE1
	MOV	BGROUND1	#0000B
	MOV	BGROUND2	#0001B
	PAGE2
	MOV	A	#1101B
	MOV	LOOP	A
@@LOOP_1:
	PAGE2
	MOV	P4_GO1	#0001B
	MOV	P4_GO2	#1110B
	PAGE1
	MOV	DELAY8M	#1111B
	MOV	DELAY01	#1101B
	MOV	DELAY1S	#1111B
	CALL1	@@SCANKEY1
	PAGE2
	MOV	P4_GO1	#0000B
	MOV	P4_GO2	#1110B
	PAGE1
	MOV	DELAY8M	#1111B
	MOV	DELAY01	#1101B
	MOV	DELAY1S	#1111B
	CALL1	@@SCANKEY1
	PAGE2	
	MOV	A	LOOP
	INCA
	MOV	LOOP	A
	CAJE	#0000B	@@EXIT_LOOP_1
	JMP	@@LOOP_1
@@EXIT_LOOP_1:
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	JMP	@@SCANKEY1
@@_ANSWER:
	PAGE2	
	MOV	A	RAND1
	PAGE3	
	CAJE	#0001B	@@_LUCKY
	PAGE2	
	MOV	A	RAND2
	PAGE3	
	CAJE	M11	@@_YES
	PAGE2	
	MOV	A	RAND0
	CAJE	#0000B	@@_YES
	CAJE	#0001B	@@_NO
	CAJE	#0011B	@@_YES
	JMP	@@SCANKEY1
@@_LUCKY:
	PAGE1
	MOV	A	P2
	MOV	TEMP4	#0001B
	AND	A	TEMP4
	CAJE	#0001B	@@_GREET
	PAGE0
	MOV	A	#0001B
	OR	A	P4STATE
	MOV	P4	A
	MOV	A	MRX
	MOV	P4S	A
	MOV	A	#1111B
	MOV	P4S	A
	MOV	A	P3
	PAGE1
	MOV	TEMP4	#0010B
	AND	A	TEMP4
	CAJE	#0000B	@@_NO
	MOV	A	P2
	PAGE3
	MOV	M1	A
	PAGE1
	MOV	TEMP4	#0010B
	MOV	A	P3
	AND	A	TEMP4
	CAJE	#0010B	@@_YES
@@_AGAIN:
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_HELLO.WAV
	PAGE1
	MOV	TEMP4	#0010B
	MOV	A	P2
	AND	A	TEMP4
	CAJE	#0000B	@@_AGAIN
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	JMP	@@SCANKEY1
@@_YES:
	MOV	A	#0010B
	MOV	RH	A
	MOV	A	#0000B
	MOV	RL	A
	MOV	A	#0010B
	MOV	RH	A
	MOV	A	#0011B
	MOV	RL	A
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_HELLO.WAV
	PAGE2
	MOV	P4_GO1	#0010B
	MOV	P4_GO2	#0000B
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	JMP	@@SCANKEY1
@@_NO:
	CALL1	@@CHK_VOC1
	CALL1	@@SPEECH_START
	CALL1	@@_BEEP.WAV
	PAGE3	
	MOV	A	M11
	CAJE	#0000B	@@_YES
	CAJE	#0010B	@@_LUCKY
	PAGE2
	MOV	P4_GO1	#0000B
	MOV	P4_GO2	#0000B
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	JMP	@@SCANKEY1
@@_WORDS:
	PAGE1	
	MOV	TrigState1	BUSY1
	MOV	TrigState2	BUSY2
	EIO_Name	<WORDS>
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	JMP	@@SCANKEY1
@@_TICKER:
	PAGE2
	MOV	ENTER_B	#0001B
	CALL1	@@_TICK
	PAGE1	
	MOV	TrigState1	IDLE1
	MOV	TrigState2	IDLE2
	JMP	@@SCANKEY1
@@_TICK:
	PAGE1
	MOV	TEMP5 #0010B
	CALL2	@@_PAUSEMLD
	CALL2	@@CHK_VOC2
	CALL2	@@SPEECH_START
	CALL2	@@_BEEP.WAV
	PAGE2
	MOV	P_DELAY1	#1111B
	MOV	P_DELAY2	#1110B
	MOV	P_DELAY3	#1111B
	CALL2	@@SCANKEY1
	PAGE1
	MOV	TEMP5 #0010B
	CALL2	@@_CONTIMLD
	JMP	@@SCANKEY1
@@_STOP:
	CALL3	@@STOP_O1
	PAGE2
	MOV	P4_GO1	#0000B
	MOV	P4_GO2	#1110B
	JMP	@@_AGAIN
@@_BLINK:
	PAGE2
	MOV	P5_GO1	#0000B
	MOV	P5_GO2	#1111B
	MOV	P5_FV1	#0001B
	PAGE1
	MOV	S_DELAY1	#1010B
	MOV	S_DELAY2	#1101B
	MOV	S_DELAY3	#1111B
	CALL3	@@TOGGLE_2_BACK
	PAGE2
	MOV	P5_GO1	#0000B
	MOV	P5_GO2	#1110B
	PAGE1
	MOV	S_DELAY1	#1010B
	MOV	S_DELAY2	#1101B
	MOV	S_DELAY3	#1111B
	CALL3	@@TOGGLE_2_BACK
	JMP	@@SCANKEY1
@@CHKBGROUND:
	PAGE1
	MOV	A	BGROUND2
	MOV	BGROUND2	#0000B
	CAJE	#0000B	@@CHKBGROUND_BACK
	CAJE	#0001B	@@_BLINK
	JMP	@@CHKBGROUND_BACK
@@E1:
	Clr_LUIO_MARK
	PAGE2
	MOV	P4_GO1	#0001B
	MOV	P4_GO2	#1110B
	JMP	@@SCANKEY1
@@e2	EQU	@@SCANKEY1
@@e3	EQU	@@SCANKEY1
@@e4	EQU	@@SCANKEY1
@@e5	EQU	@@SCANKEY1
@@e6	EQU	@@SCANKEY1
@@e7	EQU	@@SCANKEY1
@@e8	EQU	@@SCANKEY1
@@e9	EQU	@@SCANKEY1
@@e10	EQU	@@SCANKEY1
@@e11	EQU	@@SCANKEY1
@@e12	EQU	@@SCANKEY1
@@e13	EQU	@@SCANKEY1
@@e14	EQU	@@SCANKEY1
@@e15	EQU	@@SCANKEY1
