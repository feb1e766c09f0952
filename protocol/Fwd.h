#pragma once
// Declarations of the protocol layer's types, for headers that name them only
// through pointers, references or declarations. The message classes are
// generated into package pb from schema/*.proto (protocol/schema/<file>.pb.h).

namespace google::protobuf {
class Descriptor;
class FileDescriptor;
class Message;
} // namespace google::protobuf

namespace pb {

// protocol/Reflection.h
class CommonReflection;
class RewardReflection;
class UserReflection;
class GameReflection;
class ConfigReflection;
class MailReflection;
class ApiReflection;

// protocol/schema/common.pb.h
class ClientData;
class ErrorResponse;
class CommonParams;
class Request;

// protocol/schema/reward.pb.h
class Reward;
class UserReward;

// protocol/schema/user.pb.h (the player records; the session and upload
// messages are declared there too)
class TutorialData;
class TrackData;
class CareerData;
class DayData;
class UserData;

// protocol/schema/game.pb.h
class FinishGameTrackRequest;
class FinishGameCareerRequest;
class AutoIncEnergyRequest;

// protocol/schema/config.pb.h
class ConfigResponse;
class UnLockTrackConfig;

// protocol/schema/mail.pb.h
class MailResponse;

} // namespace pb
